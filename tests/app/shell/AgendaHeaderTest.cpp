// The agenda's header in the program's window, in English and French, at the first and the
// least window, at the desktop's usual text and larger: the navigation, the titles, the
// row of days and the lanes' labels are drawn whole and apart, the sidebar's wordmark
// whole or left out, a short window keeps hours of the grid in sight, and the buttons, the
// menu bar and the subtitles follow a live change of text size, and each step decides the
// compact header again. Pictures in shell-shots/.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/WeekGeometry.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WeekHeader.hpp"
#include "app/agenda/WholeDayBar.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "app/shell/BrandLockup.hpp"
#include "app/shell/Sidebar.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/CutTexts.hpp"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace norvalle {
namespace {

struct HeaderCase {
    const char* language;
    QSize window;
    double scaling;
};

void PrintTo(const HeaderCase& shown, std::ostream* out) {
    *out << shown.language << " " << shown.window.width() << "x" << shown.window.height() << " at "
         << shown.scaling;
}

std::vector<HeaderCase> headerCases() {
    std::vector<HeaderCase> all;
    for (const char* language : {"en", "fr"})
        for (const QSize window : {QSize(1180, 800), QSize(960, 480)})
            for (const double scaling : {1.0, 1.25, 1.5, 2.0})
                all.push_back({language, window, scaling});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<HeaderCase>& info) {
    return std::string(info.param.language) + std::to_string(info.param.window.width()) +
           "Scaling" + std::to_string(static_cast<int>(info.param.scaling * 100));
}

// A text one widget draws, in the window's coordinates.
struct PlacedText {
    const QWidget* widget;
    QString text;
    QRectF rect;
};

class AgendaHeaderTest : public FilledProgramFixture {
protected:
    void start(const HeaderCase& shown) {
        language = shown.language;
        setUp({}, [this, shown] { growDesktopText(shown.scaling, false); });
        program->window().resize(shown.window);
        model->clearToast();
        settle();
    }

    AgendaView& agenda() const { return *static_cast<AgendaView*>(root().screenView()); }

    void settleAll() { settleWindow(program->window()); }

    // The texts `part` and its shown children draw that are cut, and every text they draw.
    static std::vector<std::string> cutsOf(QWidget& part, std::vector<PlacedText>& placed) {
        std::vector<QWidget*> widgets{&part};
        for (QWidget* child : part.findChildren<QWidget*>())
            if (child->isVisible())
                widgets.push_back(child);
        std::vector<std::string> cuts;
        for (QWidget* widget : widgets) {
            if (!widget->isVisible())
                continue;
            for (const DrawnText& drawn : drawnTexts(*widget)) {
                // A whole-day bar's title is elided in a narrow column; the bars are
                // checked here only for standing apart from the labels.
                const bool bar = dynamic_cast<const WholeDayBar*>(widget) != nullptr;
                const std::string why =
                    bar ? std::string() : cut_texts_detail::cutOf(*widget, drawn);
                if (!why.empty())
                    cuts.push_back(cut_texts_detail::describe(*widget) + ": \"" +
                                   drawn.text.toStdString() + "\" " + why);
                const QPointF at = widget->mapTo(widget->window(), QPoint());
                QRectF rect = drawn.rect.translated(at);
                // What a scrolled area shows of it.
                for (const QWidget* up = widget; up && !up->isWindow(); up = up->parentWidget())
                    if (cut_texts_detail::isScrollViewport(*up))
                        rect &= QRectF(up->mapTo(up->window(), QPoint()), QSizeF(up->size()));
                if (!rect.isEmpty())
                    placed.push_back({widget, drawn.text, rect});
            }
        }
        return cuts;
    }
};

class AgendaHeaderFits : public AgendaHeaderTest, public ::testing::WithParamInterface<HeaderCase> {
protected:
    void SetUp() override { start(GetParam()); }
};

TEST_P(AgendaHeaderFits, EveryHeaderTextIsWholeAndApartInEachMode) {
    const HeaderCase shown = GetParam();
    const struct {
        const char* what;
        AgendaMode mode;
        std::optional<CalendarDate> focus;
    } periods[] = {
        {"week", AgendaMode::week, std::nullopt},
        {"day", AgendaMode::day, std::nullopt},
        {"month", AgendaMode::month, std::nullopt},
        // A week across two years, whose title names two months and two years.
        {"new-year-week", AgendaMode::week, day("2025-12-31")},
    };
    for (const auto& period : periods) {
        model->session().setAgendaMode(period.mode);
        model->session().setFocusDay(period.focus);
        settleAll();
        const std::string name = std::string("agenda-header-") + period.what + "-" +
                                 shown.language + "-" + std::to_string(shown.window.width()) + "-" +
                                 std::to_string(static_cast<int>(shown.scaling * 100));
        shoot(program->window(), name);

        AgendaView& view = agenda();
        std::vector<PlacedText> placed;
        std::vector<std::string> cuts;
        QWidget* navigation = view.previousButton()->parentWidget()->parentWidget();
        QWidget* titles = view.title()->parentWidget();
        BrandLockup* lockup = nullptr;
        for (QWidget* child : root().sidebar()->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<BrandLockup*>(child))
                lockup = found;
        ASSERT_TRUE(lockup);
        std::vector<QWidget*> parts{navigation, titles, lockup};
        WeekGrid& grid = *view.weekGrid();
        if (grid.isVisible())
            for (QWidget* part :
                 {static_cast<QWidget*>(grid.header()), static_cast<QWidget*>(grid.floatingLane()),
                  static_cast<QWidget*>(grid.wholeDayLane())})
                parts.push_back(part);
        for (QWidget* part : parts)
            for (const std::string& cut : cutsOf(*part, placed))
                cuts.push_back(cut);
        std::ostringstream lines;
        for (const std::string& cut : cuts)
            lines << "\n  " << cut;
        EXPECT_TRUE(cuts.empty()) << name << " draws header texts cut:" << lines.str();

        // The row of days and the lanes' labels and chips never draw over one another.
        for (std::size_t one = 0; one < placed.size(); ++one)
            for (std::size_t other = one + 1; other < placed.size(); ++other) {
                const PlacedText& a = placed[one];
                const PlacedText& b = placed[other];
                if (a.widget == b.widget || a.widget->isAncestorOf(b.widget) ||
                    b.widget->isAncestorOf(a.widget))
                    continue;
                // A pixel of antialiasing is allowed where two boxes touch.
                EXPECT_FALSE(a.rect.adjusted(1, 1, -1, -1).intersects(b.rect))
                    << name << ": \"" << a.text.toStdString() << "\" and \"" << b.text.toStdString()
                    << "\" overlap";
            }

        // The wordmark is drawn whole, both its parts, or left to the icon alone.
        QSet<QString> wordmark;
        for (const PlacedText& text : placed)
            if (text.widget == lockup || lockup->isAncestorOf(text.widget))
                wordmark.insert(text.text);
        const int wordmarkParts = static_cast<int>(wordmark.size());
        EXPECT_TRUE(wordmarkParts == 0 || wordmarkParts == 2) << name;
    }
}

TEST_P(AgendaHeaderFits, TheWeekKeepsHoursOfItsGridInSight) {
    const HeaderCase shown = GetParam();
    settleAll();
    const QScrollArea& hours = *agenda().weekGrid()->scrollArea();
    if (shown.scaling == 1.0) {
        // Four hours at the first window; at the least window the header grows compact
        // and leaves two.
        const int least = shown.window.height() >= 800 ? 4 : 2;
        EXPECT_GE(hours.viewport()->height(), least * WeekGeometry::hourHeight)
            << "the header leaves " << hours.viewport()->height() << " px of hours";
        EXPECT_EQ(agenda().weekGrid()->header()->isCompact(), shown.window.height() < 800);
        return;
    }
    // Larger texts: the lanes give way and the least window grows with the text, so that
    // three hours stay in sight at either window.
    EXPECT_GE(hours.viewport()->height(), WeekGrid::hoursLeastHeight())
        << "the header leaves " << hours.viewport()->height() << " px of hours in a "
        << program->window().width() << "x" << program->window().height() << " window";
}

INSTANTIATE_TEST_SUITE_P(WindowsAndTexts, AgendaHeaderFits, ::testing::ValuesIn(headerCases()),
                         caseName);

class AgendaHeaderStepTest : public AgendaHeaderTest {
protected:
    void SetUp() override { start({"en", QSize(1180, 800), 2.0}); }
};

// The compact header is decided again at each step: a week crowded with whole-day events
// and things takes it, a week without lanes goes back to the usual one, each as a resize
// would decide it, so that the grid keeps its hours in sight.
TEST_F(AgendaHeaderStepTest, EachStepDecidesTheHeaderAgain) {
    const struct {
        const char* what;
        CalendarDate focus;
    } weeks[] = {
        {"the crowded week", day("2025-03-12")},
        {"a week without events", day("2031-06-04")},
        {"the crowded week again", day("2025-03-12")},
    };
    std::set<bool> chosen;
    for (const auto& week : weeks) {
        model->session().setFocusDay(week.focus);
        settleAll();
        const bool stepped = agenda().weekGrid()->header()->isCompact();
        const int hours = agenda().weekGrid()->scrollArea()->viewport()->height();
        // A resize decides the header for the period shown.
        const QSize size = program->window().size();
        program->window().resize(size + QSize(0, 1));
        settleAll();
        program->window().resize(size);
        settleAll();
        EXPECT_EQ(stepped, agenda().weekGrid()->header()->isCompact())
            << week.what << " keeps the header the period before chose";
        EXPECT_GE(hours, 2 * WeekGeometry::hourHeight)
            << week.what << " leaves " << hours << " px of hours";
        chosen.insert(stepped);
    }
    EXPECT_EQ(chosen.size(), 2u) << "the weeks need headers of both kinds";
}

class AgendaHeaderLiveTest : public AgendaHeaderTest {
protected:
    void SetUp() override { start({"en", QSize(1180, 800), 1.0}); }
};

TEST_F(AgendaHeaderLiveTest, TheButtonsTheMenuBarAndTheSubtitlesFollowALiveTextSize) {
    model->session().setScreen(Screen::news);
    settle();
    model->session().setScreen(Screen::agenda);
    settle();
    AgendaView& view = agenda();
    QMenuBar* bar = static_cast<QMainWindow&>(program->window()).menuBar();
    QLabel* newsSubtitle = nullptr;
    for (QLabel* label : program->window().findChildren<QLabel*>())
        if (label->text() == QString::fromStdString(englishTexts().phrases().text("news.subtitle")))
            newsSubtitle = label;
    ASSERT_TRUE(newsSubtitle);
    // The navigation grows as the period and its title, no larger than the largest size
    // before the accessibility sizes; the others to the accessibility size of the scaling.
    const struct {
        const char* what;
        QWidget* widget;
        double growth;
    } parts[] = {
        {"the week's mode button", view.modeButton(static_cast<int>(AgendaMode::week)), 1.25},
        {"the today button", view.todayButton(), 1.25},
        {"the menu bar", bar, 1.5},
        {"the agenda's subtitle", view.subtitle(), 1.5},
        {"the news' subtitle", newsSubtitle, 1.5},
    };
    std::vector<double> usual;
    for (const auto& part : parts) {
        usual.push_back(tallestDrawnText(*part.widget));
        ASSERT_GT(usual.back(), 0) << part.what << " draws no text";
    }
    const int arrowSide = view.previousButton()->iconSize().height();

    growDesktopText(2.0, false);
    settleAll();
    for (std::size_t index = 0; index < std::size(parts); ++index)
        EXPECT_GE(tallestDrawnText(*parts[index].widget), usual[index] * parts[index].growth)
            << parts[index].what << " keeps its size";
    EXPECT_GE(view.previousButton()->iconSize().height(), arrowSide * 1.25)
        << "the arrows keep their size";
    shoot(program->window(), "agenda-header-live-scaling-200");
}

} // namespace
} // namespace norvalle
