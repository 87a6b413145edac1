// The agenda's year in the program's window at its least size, at the desktop's usual
// font and up to the font of the largest accessibility size: the frieze always shows its
// month labels and two rows inside the window, the legend going after the rows in the
// frieze's one scroll area when the card cannot hold it above. Pictures in shell-shots/.

#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/screens/YearLegend.hpp"
#include "app/screens/YearTimeline.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/DrawnTexts.hpp"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace norvalle {
namespace {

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
    EXPECT_EQ(periodScrolls, GetParam() > 20) << name;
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
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, YearAtLeastWindowTest,
                         ::testing::Values(10.0, 15.0, 20.0, 31.0), [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

// The year in French beside the user's calendars, one of whose events comes back every day
// for three years, at the text scalings up to twice the usual, in the window's first size
// and at its least. Pictures in shell-shots/.
class YearInFrench : public ProgramWindowFixture,
                     public ::testing::WithParamInterface<std::tuple<double, bool>> {
protected:
    void SetUp() override {
        keepDesktopFont();
        addCalendars();
        ShellViewFixture::SetUp();
        checks = StartupChecks::load(NORVALLE_RESOURCE_DIR, "fr");
        ASSERT_TRUE(checks);
        program = std::make_unique<ProgramWindow>(ProgramWindow::Parts{
            *model, clock, frenchTexts(), *checks, NORVALLE_RESOURCE_DIR, *calendar, defaults, {}});
        program->window().resize(1180, 800);
        program->show();
        settle();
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

    // Shows the year at the scaling and size, and shoots it.
    QImage showYear() {
        const auto [scaling, least] = GetParam();
        MainWindow& window = program->window();
        window.resize(least ? window.minimumSize() : QSize(1180, 800));
        program->look().setType(desktopTypeScale(QApplication::font(), scaling));
        model->session().setAgendaMode(AgendaMode::year);
        settle();
        settle();
        return shoot(window, name());
    }
    static std::string name() {
        const auto [scaling, least] = GetParam();
        return "year-fr-" + std::to_string(int(std::lround(scaling * 100))) +
               (least ? "-least" : "-1180");
    }
};

TEST_P(YearInFrench, TheMonthsReadWholeAndTheDailySeriesIsOneBarInOneScrollArea) {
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
    const DateTexts& dates = frenchTexts().dates();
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
    if (!std::get<1>(GetParam())) {
        EXPECT_TRUE(shown->legendAbove()) << name() << ": room enough for the legend above";
    }
}

INSTANTIATE_TEST_SUITE_P(Scalings, YearInFrench,
                         ::testing::Combine(::testing::Values(1.0, 1.25, 1.5, 2.0),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(
                                        int(std::lround(std::get<0>(info.param) * 100))) +
                                    (std::get<1>(info.param) ? "Least" : "First");
                         });

} // namespace
} // namespace norvalle
