// The agenda's year in the program's window at its least size, at the desktop's usual
// font and up to the font of the largest accessibility size: the frieze always shows its
// month labels and two rows inside the window, the legend going after the rows in the
// frieze's one scroll area when the card cannot hold it above; where the titles leave it
// less, the agenda scrolls the whole frieze with the one scroll bar the window shows
// there. Its texts are drawn apart. Pictures in shell-shots/.

#include "app/agenda/AgendaView.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/screens/YearLegend.hpp"
#include "app/screens/YearTimeline.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/app/shell/YearTitlesDrawn.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace norvalle {
namespace {

// The vertical scroll bars shown beside the agenda's period, the pile's left out.
std::vector<QScrollBar*> shownPeriodBars(QWidget& window) {
    std::vector<QScrollBar*> bars;
    const auto* period = window.findChild<QScrollArea*>("periodScroll");
    if (!period)
        return bars;
    for (QScrollBar* bar : period->parentWidget()->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical && bar->isVisible())
            bars.push_back(bar);
    return bars;
}

// A notch of the wheel down over a widget, passed up its parents until one takes it, as
// the application passes a wheel a person turns.
void wheelDownOver(QWidget& widget, QPointF at) {
    for (QWidget* over = &widget; over; over = over->parentWidget()) {
        const QPointF local = widget.mapTo(over, at);
        QWheelEvent wheel(local, widget.mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.ignore();
        QApplication::sendEvent(over, &wheel);
        if (wheel.isAccepted())
            return;
    }
}

// The year shows one vertical scroll bar, and the period's scroll bars bring the last
// month of the last row into sight.
void expectOneBarScrollingToTheLastMonth(QWidget& window, YearCanvas& canvas,
                                         const std::string& name) {
    const std::vector<QScrollBar*> bars = shownPeriodBars(window);
    EXPECT_EQ(bars.size(), 1u) << name << ": scroll bars side by side";
    // The wheel over the year moves that bar.
    if (bars.size() == 1 && bars.front()->maximum() > 0) {
        QScrollBar& bar = *bars.front();
        bar.setValue(0);
        wheelDownOver(canvas, QPointF(canvas.width() / 2.0, 10));
        EXPECT_GT(bar.value(), 0) << name << ": the wheel over the year scrolls nothing";
        bar.setValue(0);
    }
    ASSERT_FALSE(canvas.rows().empty()) << name;
    const YearTimeline::Month last = canvas.timeline().months().back();
    const QPoint lastMonth(int((last.left + last.right) / 2),
                           int(canvas.rowRect(canvas.rows().size() - 1).center().y()));
    // The frieze's own area scrolls it into its view, the period's that view into its own.
    for (QWidget* area = canvas.parentWidget(); area; area = area->parentWidget())
        if (auto* scrolled = qobject_cast<QScrollArea*>(area)) {
            const QPoint at = canvas.mapTo(scrolled->widget(), lastMonth);
            scrolled->ensureVisible(at.x(), at.y(), 2, 2);
        }
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas.visibleRegion().contains(lastMonth))
        << name << ": the last month of the last row cannot be scrolled into sight";
    // Back to the months, as a person finds the year.
    for (QScrollBar* bar :
         window.findChild<QScrollArea*>("periodScroll")->findChildren<QScrollBar*>())
        bar->setValue(bar->minimum());
}

// The first year's label, which runs on over the next month's tinted column, is drawn
// over the tint, in one ink: its darkest pixel as dark there as over its own month.
void expectFirstYearLabelOverTheTint(YearCanvas& canvas, const std::string& name) {
    const std::vector<DrawnText> drawn = drawnTexts(canvas);
    const auto label = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& each) {
        return each.text == QString::number(canvas.timeline().start().year());
    });
    ASSERT_NE(label, drawn.end()) << name;
    const std::vector<YearTimeline::Month> months = canvas.timeline().months();
    ASSERT_GT(label->rect.right(), months[1].left + 2) << name << ": the label stays in its month";
    QImage picture(canvas.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    canvas.render(&picture);
    const auto darkest = [&](double from, double to) {
        int least = 255;
        for (int y = int(label->rect.top()); y <= int(label->rect.bottom()); ++y)
            for (int x = int(std::max(from, label->rect.left()));
                 x < int(std::min(to, label->rect.right())); ++x)
                least = std::min(least, qGray(picture.pixel(x, y)));
        return least;
    };
    EXPECT_NEAR(darkest(months[1].left + 1, months[1].right),
                darkest(months[0].left, months[0].right - 1), 16)
        << name << ": the next month's tint is painted over the year's label";
}

// The texts of the year's canvas, none drawn over another.
void expectTextsApart(YearCanvas& canvas, const std::string& name) {
    const std::vector<DrawnText> drawn = drawnTexts(canvas);
    EXPECT_GE(drawn.size(), 12u) << name << ": the months are read";
    for (std::size_t one = 0; one < drawn.size(); ++one)
        for (std::size_t other = one + 1; other < drawn.size(); ++other)
            EXPECT_FALSE(drawn[one].rect.intersects(drawn[other].rect))
                << name << ": \"" << drawn[one].text.toStdString() << "\" is drawn over \""
                << drawn[other].text.toStdString() << "\"";
}

class YearAtLeastWindowTest : public ProgramWindowFixture,
                              public ::testing::WithParamInterface<double> {
protected:
    void addThings() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (const auto& [id, title] : {std::pair{"t-1", "Water the plants on the balcony"},
                                            {"t-2", "Service the boiler"},
                                            {"t-3", "Renew the passport"}}) {
                const Tracker thing = ActionFixture::thing(
                    id, title, Schedule::interval(DateDuration::make(0, 3, 0, 0)));
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            }
        });
    }
};

TEST_P(YearAtLeastWindowTest, TheFriezeShowsItsMonthsAndTwoRowsInsideTheWindow) {
    setDesktopFontSize(GetParam());
    MainWindow& window = program->window();
    window.resize(window.minimumSize());
    addThings();
    model->session().setAgendaMode(AgendaMode::year);
    settle();
    ASSERT_EQ(window.size(), QSize(960, 480));

    YearFrieze* frieze = nullptr;
    for (QWidget* part : window.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<YearFrieze*>(part))
            frieze = found;
    ASSERT_TRUE(frieze && frieze->isVisible());
    const std::string name = "year-least-window-" + std::to_string(int(GetParam())) + "pt";
    const QImage picture = shoot(window, name);

    // The frieze's view of its months and rows lies inside the window, at its least height.
    // At the largest font the header's whole lines leave it less: the period keeps its
    // least height and scrolls as a whole, its months at the top in sight.
    const QWidget& shown = *frieze->scrollArea()->viewport();
    const QRect view(shown.mapTo(&window, QPoint()), shown.size());
    const QRect inside = window.rect();
    const auto* period = window.findChild<QScrollArea*>("periodScroll");
    ASSERT_TRUE(period);
    const QScrollBar& periodBar = *period->verticalScrollBar();
    const bool periodScrolls = periodBar.isVisible() && periodBar.maximum() > 0;
    EXPECT_EQ(periodScrolls, GetParam() >= 20) << name;
    if (periodScrolls) {
        EXPECT_TRUE(inside.contains(view.topLeft() + QPoint(0, int(YearTimeline::headerHeight))))
            << name << ": the frieze's months are out of the window";
        EXPECT_GE(periodBar.maximum(), view.bottom() - inside.bottom())
            << name << ": the frieze's view cannot be scrolled into the window";
    } else {
        EXPECT_TRUE(inside.contains(view)) << name << ": the frieze's view runs out of the window";
    }
    const int least = int(YearTimeline::headerHeight + 2 * YearTimeline::rowHeight);
    EXPECT_GE(view.height(), least) << name;
    EXPECT_GE(frieze->canvas()->rows().size(), 3u);

    // What the window draws there: the month labels' ink in the header row.
    const QRect header(view.topLeft() * 2,
                       QSize(view.width(), int(YearTimeline::headerHeight)) * 2);
    const QColor ground = picture.pixelColor(header.topLeft() + QPoint(4, 4));
    int inked = 0;
    for (int y = header.top(); y <= header.bottom(); ++y)
        for (int x = header.left(); x <= header.right(); ++x)
            inked += picture.pixelColor(x, y) != ground;
    EXPECT_GT(inked, 200) << name << ": no month labels drawn";

    // The legend stands whole above the frieze, or after its rows in its one scroll area.
    const YearLegend& legend = *frieze->legend();
    EXPECT_EQ(legend.height(), legend.heightForWidth(legend.width())) << name;
    EXPECT_EQ(frieze->legendAbove(), !frieze->scrollArea()->widget()->isAncestorOf(&legend))
        << name;
    EXPECT_EQ(frieze->findChildren<QAbstractScrollArea*>().size(), 1) << name;
    expectTextsApart(*frieze->canvas(), name);
    expectOneBarScrollingToTheLastMonth(window, *frieze->canvas(), name);

    // More rows, and the year still scrolls to the last of them with one bar.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        for (const char* id : {"t-4", "t-5", "t-6", "t-7"}) {
            const Tracker thing = ActionFixture::thing(id, "Clean the gutters", Schedule::once());
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        }
    });
    settle();
    ASSERT_GE(frieze->canvas()->rows().size(), 7u) << name;
    expectOneBarScrollingToTheLastMonth(window, *frieze->canvas(), name + " with more rows");
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, YearAtLeastWindowTest,
                         ::testing::Values(10.0, 15.0, 20.0, 31.0), [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

// The year beside the user's calendars, one of whose events comes back every day for three
// years, in French at the text scalings up to twice the usual and in English at the larger
// ones, in the window's first size and at its least. Pictures, light and dark at the larger
// scalings, in shell-shots/.
struct YearCase {
    const char* language;
    double scaling;
    bool least;
    // The window's size where it is neither its least nor its first.
    QSize window{};
};

void PrintTo(const YearCase& shown, std::ostream* out) {
    *out << shown.language << " at " << shown.scaling << (shown.least ? ", least" : ", first");
}

std::vector<YearCase> yearCases() {
    std::vector<YearCase> all;
    for (const double scaling : {1.0, 1.25, 1.5, 2.0})
        for (const bool least : {false, true}) {
            all.push_back({"fr", scaling, least});
            if (scaling >= 1.5)
                all.push_back({"en", scaling, least});
        }
    return all;
}

class YearInLanguages : public ProgramWindowFixture,
                        public ::testing::WithParamInterface<YearCase> {
protected:
    void SetUp() override {
        keepDesktopFont();
        addCalendars();
        language = GetParam().language;
        texts = &textsIn(language);
        ShellViewFixture::SetUp();
        makeProgram();
        addThings();
        addEvents();
    }

    void addThings() {
        model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
            for (const auto& [id, title] : {std::pair{"t-1", "Arroser les plantes du balcon"},
                                            {"t-2", "Entretien de la chaudière"},
                                            {"t-3", "Renouveler le passeport"}}) {
                const Tracker thing = ActionFixture::thing(
                    id, title, Schedule::interval(DateDuration::make(0, 3, 0, 0)));
                state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            }
        });
    }

    // A whole-day event of `days` days from `from`, once, or once a day from `from` for
    // `daily` days.
    void addEvent(const char* calendarId, const char* title, const char* from, int days,
                  int daily = 1) {
        StoreEvent event;
        event.calendarId = calendarId;
        event.title = title;
        event.isAllDay = true;
        const auto midnight = [](CalendarDate date) {
            // Paris is an hour ahead of UTC in winter; a day's start is near enough.
            return instantFromSeconds(date.dayNumber * 86400 - 3600);
        };
        event.start = midnight(day(from));
        event.end = instantFromSeconds(secondsOf(*event.start) + days * 86400 - 1);
        std::vector<Instant> starts;
        for (int each = 0; each < daily; ++each)
            starts.push_back(midnight(day(from).addingDays(each)));
        calendars->addSeries(event, starts);
    }

    void addEvents() {
        addEvent("cal-family", "Travaux de la maison", "2024-09-01", 3 * 365, 3 * 365);
        addEvent("cal-holidays", "Vacances de printemps", "2025-04-12", 16);
        addEvent("cal-work", "Salon du livre", "2025-06-10", 4);
        addEvent("cal-work", "Séminaire d'équipe", "2025-09-22", 3);
        addEvent("cal-family", "Vacances d'été", "2025-07-19", 21);
        model->refreshAgenda();
    }

    YearFrieze* frieze() const {
        for (QWidget* part : program->window().findChildren<QWidget*>())
            if (auto* found = dynamic_cast<YearFrieze*>(part); found && found->isVisible())
                return found;
        return nullptr;
    }

    // Shows the year, then changes the size and scaling while it shows, and shoots it.
    QImage showYear() {
        MainWindow& window = program->window();
        model->session().setAgendaMode(AgendaMode::year);
        settle();
        const QSize size = GetParam().window.isValid() ? GetParam().window : QSize(1180, 800);
        window.resize(GetParam().least ? window.minimumSize() : size);
        program->look().setType(desktopTypeScale(QApplication::font(), GetParam().scaling));
        settle();
        settle();
        return shoot(window, name());
    }
    static std::string name() {
        const YearCase& shown = GetParam();
        return std::string("year-") + shown.language + "-" +
               std::to_string(int(std::lround(shown.scaling * 100))) +
               (shown.least              ? "-least"
                : shown.window.isValid() ? "-laptop"
                                         : "-1180");
    }
};

TEST_P(YearInLanguages, TheMonthsReadWholeAndTheDailySeriesIsOneBarInOneScrollArea) {
    showYear();
    YearFrieze* shown = frieze();
    ASSERT_TRUE(shown);
    YearCanvas& canvas = *shown->canvas();
    const std::vector<DrawnText> drawn = drawnTexts(canvas);
    const auto count = [&](const QString& text) {
        return std::count_if(drawn.begin(), drawn.end(),
                             [&](const DrawnText& each) { return each.text == text; });
    };
    EXPECT_EQ(count("Travaux de la maison"), 1) << name() << ": one bar for the daily series";

    // Each month's name, short or one letter, whole in its column at the caption's size.
    const DateTexts& dates = texts->dates();
    const double captionHeight =
        QFontMetricsF(program->look().type().font(TextStyle::caption)).height();
    for (const YearTimeline::Month& month : canvas.timeline().months()) {
        const auto label = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& each) {
            return each.rect.top() >= YearTimeline::headerHeight / 2 &&
                   each.rect.top() < YearTimeline::headerHeight &&
                   each.rect.center().x() > month.left && each.rect.center().x() < month.right;
        });
        ASSERT_NE(label, drawn.end()) << name() << ": no name for " << month.first.description();
        EXPECT_TRUE(label->text == QString::fromStdString(dates.monthLabel(month.first, false)) ||
                    label->text == QString::fromStdString(dates.monthLabel(month.first, true)))
            << name() << ": " << label->text.toStdString();
        EXPECT_GE(label->rect.left(), month.left) << name() << ": " << label->text.toStdString();
        EXPECT_LE(label->rect.right(), month.right) << name() << ": " << label->text.toStdString();
        EXPECT_GE(label->rect.height(), captionHeight - 1) << name() << ": shrunk";
    }
    // The frieze's one scroll area, the legend whole above it or inside it.
    EXPECT_EQ(shown->findChildren<QAbstractScrollArea*>().size(), 1) << name();
    EXPECT_EQ(shown->legend()->height(), shown->legend()->heightForWidth(shown->legend()->width()))
        << name();
    // At the larger scalings the legend's lines would take the rows' room: it follows them.
    // So it may where the view buttons and the steps take two lines.
    const auto* agenda = program->window().findChild<AgendaView*>();
    ASSERT_TRUE(agenda);
    const auto lineOf = [&](const QWidget* button) {
        return button->mapTo(agenda, QPoint(0, button->height() / 2)).y();
    };
    const bool oneLine = lineOf(agenda->previousButton()) == lineOf(agenda->modeButton(0));
    if (!GetParam().least && GetParam().scaling < 1.5 && oneLine) {
        EXPECT_TRUE(shown->legendAbove()) << name() << ": room enough for the legend above";
    }
    expectTextsApart(canvas, name());
    expectYearTitlesRead(canvas, name());
    expectOneBarScrollingToTheLastMonth(program->window(), canvas, name());
    if (GetParam().scaling >= 1.5) {
        expectFirstYearLabelOverTheTint(canvas, name());
        program->look().setScheme(ColorScheme::dark);
        settle();
        shoot(program->window(), name() + "-dark");
    }
}

INSTANTIATE_TEST_SUITE_P(Scalings, YearInLanguages, ::testing::ValuesIn(yearCases()),
                         [](const auto& info) {
                             return std::string(info.param.language) +
                                    std::to_string(int(std::lround(info.param.scaling * 100))) +
                                    (info.param.least ? "Least" : "First");
                         });

// On a 1366 x 768 laptop's screen at twice the usual text, beside long events: the thing
// rows take the height first, each title whole or cut no shorter than its readable start. The
// legend, two rows of marks and a note at that size, once stood above them and left one row in
// sight under the events; it follows the rows where above them it would hide one.
class YearOnALaptop : public YearInLanguages {};

TEST_P(YearOnALaptop, TheRowsComeBeforeTheLegend) {
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        for (const auto& [id, title] : {std::pair{"t-4", "Vidange de la voiture"},
                                        {"t-5", "Ramonage"},
                                        {"t-6", "Contrôle technique"}}) {
            const Tracker thing =
                ActionFixture::thing(id, title, Schedule::interval(DateDuration::make(0, 3, 0, 0)));
            state.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
        }
    });
    showYear();
    YearFrieze* shown = frieze();
    ASSERT_TRUE(shown);
    YearCanvas& canvas = *shown->canvas();
    ASSERT_EQ(canvas.rows().size(), 6u) << name();
    // Each title reads whole or by its readable start; a row is in sight once its title's
    // lines are, in the frieze's view and in the window.
    expectYearTitlesRead(canvas, name());
    const QRect window = program->window().rect();
    const std::vector<YearTitleDrawn> titles = yearTitlesDrawn(canvas);
    std::size_t inSight = 0;
    for (const YearTitleDrawn& title : titles) {
        const QRect drawn = title.lines.toAlignedRect();
        const QRect placed(canvas.mapTo(&program->window(), drawn.topLeft()), drawn.size());
        if (!drawn.isEmpty() && canvas.visibleRegion().contains(drawn) && window.contains(placed))
            ++inSight;
    }
    EXPECT_GE(inSight, 3u) << name();
    EXPECT_TRUE(inSight == canvas.rows().size() || !shown->legendAbove())
        << name() << ": the legend above hides rows";
    EXPECT_EQ(shown->legend()->height(), shown->legend()->heightForWidth(shown->legend()->width()))
        << name();
}

INSTANTIATE_TEST_SUITE_P(TwiceTheText, YearOnALaptop,
                         ::testing::Values(YearCase{"en", 2.0, false, {1180, 768}},
                                           YearCase{"fr", 2.0, false, {1180, 768}}),
                         [](const auto& info) { return std::string(info.param.language); });

} // namespace
} // namespace norvalle
