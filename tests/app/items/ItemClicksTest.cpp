/*
 * Checks how presses, moves, releases and double clicks on an item turn into four actions, given
 * in the order choose, open, pull and pull ended. Two tests send mouse events to a widget with an
 * ItemClicksFilter on it. The other calls ItemClicks directly, because there the actions are
 * handed over anew with each event.
 */
#include "app/items/ItemClicks.hpp"

#include "tests/app/items/ItemsFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class ItemClicksTest : public ItemsFixture {};

TEST_F(ItemClicksTest, AReleaseChoosesADoubleClickOpensAPullDrags) {
    enum Step { press, move5, move6, release, doubleClick };
    // The row with two moves of 6 px expects "pull" once: later moves belong to the pull already
    // begun, and the release then ends it instead of choosing.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string heard;
    } cases[] = {
        {"a click chooses", {press, release}, "choose"},
        {"a pull of 5 px still chooses", {press, move5, release}, "choose"},
        {"a pull of 6 px drags and chooses nothing", {press, move6, move6, release}, "pull ended"},
        {"a double click chooses on the first click, opens on the second",
         {press, release, doubleClick, release},
         "choose open"},
        {"a move without a press does nothing", {move6, release}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget item;
        item.resize(100, 40);
        std::string heard;
        // Makes an action that appends its word to heard, with a space between words, so the
        // string shows both the order and the number of calls.
        const auto note = [&heard](const char* what) {
            return [&heard, what] { heard += heard.empty() ? what : std::string(" ") + what; };
        };
        new ItemClicksFilter(item, {note("choose"), note("open"), note("pull"), note("ended")});
        for (const Step step : c.steps) {
            switch (step) {
            case press:
                mouse(item, QEvent::MouseButtonPress, {10, 10});
                break;
            case move5:
                // From the press at (10, 10) this is 3 px across and 4 px down, a straight
                // distance of 5 px. Adding the two would give 7 and wrongly count as a drag.
                mouse(item, QEvent::MouseMove, {13, 14});
                break;
            case move6:
                mouse(item, QEvent::MouseMove, {16, 10});
                break;
            case release:
                mouse(item, QEvent::MouseButtonRelease, {10, 10});
                break;
            case doubleClick:
                // Qt sends a double click in place of the second press, so the steps are press,
                // release, double click, release. The last release must not choose again.
                mouse(item, QEvent::MouseButtonDblClick, {10, 10});
                break;
            }
        }
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(ItemClicksTest, APullEndsWithTheActionsThatBeganItWhenAnItemMakesThemPerEvent) {
    std::string heard;
    const auto actions = [&heard](const std::string& made) {
        return ItemClicks::Actions{{},
                                   {},
                                   [&heard, made] { heard += "pull " + made + "; "; },
                                   [&heard, made] { heard += "ended " + made + "; "; }};
    };
    ItemClicks clicks;
    clicks.press({10, 10});
    clicks.move({20, 10}, actions("at the move"));
    // The pull of 10 px began with the actions of the move, so its end must come from those too,
    // not from the ones passed here.
    clicks.release(actions("at the release"));
    EXPECT_EQ(heard, "pull at the move; ended at the move; ");

    heard.clear();
    // A press and release without a move: neither the finished pull's end nor the new actions' end
    // may run.
    clicks.press({10, 10});
    clicks.release(actions("after"));
    EXPECT_EQ(heard, "") << "a later click ends no old pull";
}

TEST_F(ItemClicksTest, WithoutAChooseActionTheFirstClickDoesNothing) {
    QWidget item;
    int opened = 0;
    // The choose, pull and ended actions are left empty, and the first click must cope with that.
    new ItemClicksFilter(item, {{}, [&] { ++opened; }, {}, {}});
    mouse(item, QEvent::MouseButtonPress, {5, 5});
    mouse(item, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(opened, 0);
    mouse(item, QEvent::MouseButtonDblClick, {5, 5});
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace norvalle
