// The week and the day in the program's window at its least size, in English and French,
// from the usual text up to twice it: the grid keeps three hours in sight below its
// lanes, which give way first to their own "+N", with one vertical scroll bar beside the
// period; where that is not enough the least window grows with the text, never past the
// screen, and at the usual text it stays 960 x 480. The marks that count what the lanes
// left out are never smaller than at the usual text, and past it the grid's no smaller
// than the whole-day lane's. Pictures of the least window and of a 1366 x 768 laptop
// screen in shell-shots/least-hours-*.png, the settings too.

#include "app/agenda/AgendaView.hpp"
#include "app/agenda/FloatingLane.hpp"
#include "app/agenda/WeekCanvas.hpp"
#include "app/agenda/WeekGrid.hpp"
#include "app/agenda/WholeDayLane.hpp"
#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/TextGrowth.hpp"

#include <QFontMetricsF>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string>

namespace norvalle {
namespace {

// A laptop's screen of 1366 x 768 less a top bar of 32.
const QSize laptopWindow{1366, 768 - 32};

class LeastWindowHoursTest : public FilledProgramFixture,
                             public ::testing::WithParamInterface<TextGrowth> {
protected:
    void SetUp() override {
        language = GetParam().language;
        leastWindow = true;
        setUp({}, [this] { growDesktopText(GetParam().scaling, false); });
    }

    std::string tag() const {
        return language + "-" + std::to_string(static_cast<int>(GetParam().scaling * 100));
    }

    // The vertical scroll bars shown in the agenda's column, the pile's left out.
    static int shownPeriodBars(QWidget& window) {
        const auto* period = window.findChild<QScrollArea*>("periodScroll");
        int bars = 0;
        for (QScrollBar* bar : period->parentWidget()->findChildren<QScrollBar*>())
            bars += bar->orientation() == Qt::Vertical && bar->isVisible() ? 1 : 0;
        return bars;
    }
};

TEST_P(LeastWindowHoursTest, TheWeekAndTheDayKeepThreeHoursInSightWithOneScrollBar) {
    MainWindow& window = program->window();
    model->clearToast();
    const int available = window.screen()->availableGeometry().height();
    EXPECT_LE(window.frameGeometry().height(), available) << "taller than the screen";
    if (GetParam().scaling == 1.0) {
        EXPECT_EQ(window.minimumSize(), MainWindow::leastSize);
    }
    for (const auto& [mode, what] :
         {std::pair{AgendaMode::week, "week"}, std::pair{AgendaMode::day, "day"}}) {
        model->session().setAgendaMode(mode);
        window.resize(window.minimumSize());
        settleWindow(window);
        auto* grid = window.findChild<WeekGrid*>();
        ASSERT_TRUE(grid && grid->isVisible()) << what;
        EXPECT_GE(grid->scrollArea()->viewport()->height(), WeekGrid::hoursLeastHeight())
            << what << ": fewer than three hours in sight";
        EXPECT_EQ(shownPeriodBars(window), 1) << what << ": scroll bars side by side";
        // The lanes gave way, each to a "+N" of its own.
        EXPECT_TRUE(grid->floatingLane()->isVisible()) << what;
        EXPECT_TRUE(grid->wholeDayLane()->isVisible()) << what;
        shoot(window, "least-hours-" + tag() + "-" + what);
        window.resize(laptopWindow);
        settleWindow(window);
        EXPECT_GE(grid->scrollArea()->viewport()->height(), WeekGrid::hoursLeastHeight())
            << what << " on a laptop's screen";
        shoot(window, "least-hours-laptop-" + tag() + "-" + what);
    }
    model->session().setAgendaMode(AgendaMode::week);
    settle();
    const std::vector<QImage> tabs =
        shootSettingsTabs("least-hours-settings-" + tag() + "-", "tab");
    EXPECT_FALSE(tabs.empty());
}

// What the lanes left out, counted in the least window: the grid's marks on the crowded
// Wednesday and Thursday and the whole-day lane's "+N", at the usual text and at twice it.
TEST_P(LeastWindowHoursTest, TheMarksOfWhatIsLeftOutAreNeverSmallerThanAtTheUsualText) {
    MainWindow& window = program->window();
    const auto heights = [&] {
        settleWindow(window);
        auto* grid = window.findChild<WeekGrid*>();
        double mark = 1e9;
        for (const HiddenEventsMark& each : grid->canvas()->hiddenEventsMarks())
            mark = std::min(mark, QFontMetricsF(each.font).capHeight());
        double lane = 1e9;
        for (std::size_t day = 0; day < 7; ++day)
            if (QLabel* more = grid->wholeDayLane()->moreLabel(day))
                lane = std::min(lane, QFontMetricsF(more->font()).capHeight());
        return std::pair{mark, lane};
    };
    const auto [grown, grownLane] = heights();
    ASSERT_LT(grown, 1e9) << "the grid shows no mark";
    ASSERT_LT(grownLane, 1e9) << "the whole-day lane shows no +N";
    // At the usual text the grid's mark narrows in a narrow column, as it always did.
    if (GetParam().scaling > 1.0) {
        EXPECT_GE(grown, grownLane - 0.01) << "the grid's +N beside the whole-day lane's";
    }
    growDesktopText(1.0, false);
    window.resize(window.minimumSize());
    const auto [usual, usualLane] = heights();
    EXPECT_GE(grown, usual - 0.01) << "the grid's +N";
    EXPECT_GE(grownLane, usualLane - 0.01) << "the whole-day lane's +N";
}

INSTANTIATE_TEST_SUITE_P(Growths, LeastWindowHoursTest,
                         ::testing::Values(TextGrowth{"en", 1.0}, TextGrowth{"en", 1.25},
                                           TextGrowth{"en", 1.5}, TextGrowth{"en", 2.0},
                                           TextGrowth{"fr", 1.0}, TextGrowth{"fr", 1.25},
                                           TextGrowth{"fr", 1.5}, TextGrowth{"fr", 2.0}),
                         textGrowthName);

} // namespace
} // namespace norvalle
