// The agenda's year in the program's window at its least size, at the desktop's usual
// font and up to the font of the largest accessibility size: the frieze always shows its
// month labels and two rows inside the window, the legend giving up room and scrolling
// when its wrapped marks need more. Pictures in shell-shots/.

#include "app/model/session/AppSession.hpp"
#include "app/screens/YearCanvas.hpp"
#include "app/screens/YearFrieze.hpp"
#include "app/screens/YearLegend.hpp"
#include "app/screens/YearTimeline.hpp"
#include "tests/app/shell/ProgramWindowFixture.hpp"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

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
    const QWidget& shown = *frieze->scrollArea()->viewport();
    const QRect view(shown.mapTo(&window, QPoint()), shown.size());
    const QRect inside = window.rect();
    EXPECT_TRUE(inside.contains(view)) << name << ": the frieze's view runs out of the window";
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

    // The legend takes what is left: whole, or scrolled within its own area.
    const QScrollArea& legend = *frieze->legendArea();
    const bool legendWhole = legend.height() >= frieze->legend()->height();
    EXPECT_TRUE(legendWhole || legend.verticalScrollBar()->isVisible()) << name;
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, YearAtLeastWindowTest,
                         ::testing::Values(10.0, 15.0, 20.0, 31.0), [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "pt";
                         });

} // namespace
} // namespace norvalle
