/*
 * Checks how long a toast stays up and how often its owner is told of a change. Time moves only
 * when a test advances the virtual clock, and the fake activity decides whether the app counts as
 * in front. The shelf works on both and calls back into a counter, so a test shows a toast, moves
 * time or activity, then reads the toast and the count.
 */
#include "app/model/state/ToastShelf.hpp"

#include "tests/support/FakeAppActivity.hpp"
#include "tests/support/VirtualClock.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class ToastShelfTest : public ::testing::Test {
protected:
    // The clock, the activity and the counter are declared before the shelf that uses them, so
    // they are built first and destroyed after it.
    VirtualClock clock{std::chrono::system_clock::from_time_t(1'741'944'413)};
    FakeAppActivity activity{true};
    int writes = 0;
    std::unique_ptr<ToastShelf> shelf =
        std::make_unique<ToastShelf>(clock, activity, [this] { ++writes; });

    // Gives an empty string when no toast is up, so the tests check absence through toast()
    // itself.
    std::string shownMessage() const { return shelf->toast() ? shelf->toast()->message : ""; }
};

TEST_F(ToastShelfTest, AToastHoldsItsTextsAndAFreshIdAndIsToldOnEveryWrite) {
    const Toast first = shelf->show("Done.", std::string("Done (hidden)."), Toast::Button::undo);
    const Toast second = shelf->show("Done.", std::string("Done (hidden)."), Toast::Button::undo);

    EXPECT_EQ(second.message, "Done.");
    EXPECT_EQ(second.masked, "Done (hidden).");
    EXPECT_EQ(second.button, Toast::Button::undo);
    EXPECT_EQ(second.id.size(), 36u);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(writes, 2) << "an equal-looking toast is still told";

    shelf->clearToast();
    shelf->clearToast();
    EXPECT_FALSE(shelf->toast());
    EXPECT_EQ(writes, 4) << "clearing is told even when nothing was shown";
}

TEST_F(ToastShelfTest, AToastShownInFrontGoesSixSecondsLater) {
    shelf->show("Done.", std::nullopt, Toast::Button::none);
    clock.advance(5999ms);
    EXPECT_EQ(shownMessage(), "Done.");
    clock.advance(1ms);
    EXPECT_FALSE(shelf->toast());
    // One write for showing and one for the expiry at 6000 ms.
    EXPECT_EQ(writes, 2);
}

TEST_F(ToastShelfTest, AToastShownInTheBackgroundStaysUntilSixSecondsInFront) {
    activity.setActive(false);
    shelf->show("Booked.", std::nullopt, Toast::Button::undo);
    // The hour in the background uses up none of the six seconds; the countdown starts at
    // setActive(true) below.
    clock.advance(1h);
    EXPECT_EQ(shownMessage(), "Booked.");

    activity.setActive(true);
    clock.advance(5s);
    EXPECT_EQ(shownMessage(), "Booked.");
    clock.advance(1s);
    EXPECT_FALSE(shelf->toast());
}

TEST_F(ToastShelfTest, ANewerToastOutlivesTheOlderOnesTimer) {
    shelf->show("First.", std::nullopt, Toast::Button::undo);
    clock.advance(3s);
    shelf->show("Second.", std::nullopt, Toast::Button::undo);
    // Six seconds after the first toast, the second is only 3 s old. It goes at 9 s.
    clock.advance(3s);
    EXPECT_EQ(shownMessage(), "Second.");
    clock.advance(3s);
    EXPECT_FALSE(shelf->toast());
}

TEST_F(ToastShelfTest, AClearedThenNewToastIsLeftAloneByTheFirstTimer) {
    shelf->show("First.", std::nullopt, Toast::Button::undo);
    clock.advance(4s);
    shelf->clearToast();
    shelf->show("Second.", std::nullopt, Toast::Button::redo);
    // This reaches 6 s from the first show, when the cleared toast would have expired; the second
    // is 2 s old and has 4 s left.
    clock.advance(2s);
    EXPECT_EQ(shownMessage(), "Second.");
    clock.advance(4s);
    EXPECT_FALSE(shelf->toast());
}

TEST_F(ToastShelfTest, TimeAsleepCountsTowardTheSixSeconds) {
    shelf->show("Done.", std::nullopt, Toast::Button::none);
    clock.suspend(10min);
    EXPECT_FALSE(shelf->toast());
}

TEST_F(ToastShelfTest, AToastShownJustBeforeTheShelfGoesClearsNothingLater) {
    activity.setActive(false);
    shelf->show("Waiting.", std::nullopt, Toast::Button::none);
    shelf.reset();
    // The background toast was waiting for the app to come to the front. That wait has to end with
    // the shelf, or the activation below would reach a destroyed object.
    EXPECT_EQ(activity.pendingWaits(), 0u);
    activity.setActive(true);
    clock.advance(10s);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    EXPECT_EQ(writes, 1);
}

} // namespace
} // namespace norvalle
