/*
 * Checks a one-shot timer that calls back once the next booked appointment of the day has passed.
 * arm() takes the entries, the current minute and the seconds already gone in it, picks the
 * earliest candidate and waits until the minute after it begins. at() tells which appointment is
 * awaited and is empty when none is. The virtual clock moves time by hand, and passings counts the
 * calls.
 */
#include "app/model/listing/PassingWatch.hpp"

#include "tests/support/Day.hpp"
#include "tests/support/VirtualClock.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

const CalendarDate today = day("2025-03-14");
// 14:10 on that day.
const LocalDateTime tenPastTwo{today, 14 * 60 + 10};

// Tracker and cycle share the id. The time is kept as text, so a test can pass an empty or a
// one-digit one.
Entry booked(const char* id, CalendarDate date, const char* time, Status status = Status::booked) {
    Cycle cycle = Cycle::make(id, status);
    cycle.appointmentDate = date;
    cycle.appointmentTime = std::string(time);
    Tracker tracker;
    tracker.id = id;
    return {tracker, cycle};
}

class PassingWatchTest : public ::testing::Test {
public:
    // 13:10:20 UTC, or 14:10:20 in Paris: tenPastTwo plus the 20 seconds most tests pass to arm().
    VirtualClock clock{std::chrono::system_clock::from_time_t(1'741'957'820)};
    int passings = 0;
    // Declared after the clock and the counter it uses, since members are destroyed in reverse
    // order.
    PassingWatch watch{clock, [this] { ++passings; }};
};

TEST_F(PassingWatchTest, WakesAtTheStartOfTheMinuteAfterTheNextAppointment) {
    // The later appointment comes first in the list, so the watch cannot simply take the first
    // entry.
    watch.arm({booked("later", today, "16:00"), booked("next", today, "14:30")}, tenPastTwo, 20);
    EXPECT_EQ(watch.at(), (LocalDateTime{today, 14 * 60 + 30}));
    // 20 × 60 + 60 − 20 seconds: 14:31:00.
    clock.advance(1239s);
    EXPECT_EQ(passings, 0);
    clock.advance(1s);
    EXPECT_EQ(passings, 1);
    EXPECT_FALSE(watch.at()) << "a watch that fired is gone";
    clock.advance(24h);
    EXPECT_EQ(passings, 1) << "it fires once";
}

TEST_F(PassingWatchTest, AnAppointmentInTheCurrentMinuteFiresAtTheNextMinute) {
    // The wait follows from the arguments: 0 × 60 + 60 − 59 = 1 second, to 14:11:00.
    watch.arm({booked("now", today, "14:10")}, tenPastTwo, 59);
    clock.advance(1s);
    EXPECT_EQ(passings, 1);
}

TEST_F(PassingWatchTest, OnlyTodaysBookedAppointmentsWithAStrictTimeFromNowOnArmIt) {
    struct Case {
        const char* name;
        Entry entry;
    } cases[] = {
        {"a one-digit hour", booked("a", today, "9:30")},
        {"no time of day", booked("b", today, "")},
        {"an earlier minute today", booked("c", today, "14:09")},
        {"tomorrow", booked("d", day("2025-03-15"), "14:30")},
        {"yesterday", booked("e", day("2025-03-13"), "14:30")},
        {"not booked", booked("f", today, "14:30", Status::toBook)},
    };
    for (const Case& c : cases) {
        PassingWatch unarmed(clock, [this] { ++passings; });
        unarmed.arm({c.entry}, tenPastTwo, 0);
        EXPECT_FALSE(unarmed.at()) << c.name;
    }
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(PassingWatchTest, TheSameNextAppointmentKeepsTheRunningWatch) {
    watch.arm({booked("a", today, "14:30")}, tenPastTwo, 20);
    clock.advance(600s);
    // Computed again ten minutes later: the first watch keeps its deadline.
    watch.arm({booked("a", today, "14:30")}, {today, 14 * 60 + 20}, 20);
    EXPECT_EQ(clock.pendingTimers(), 1u);
    // 600 + 640 = 1240 seconds, the deadline set by the first call. A second timer would have
    // shown in the pending count.
    clock.advance(640s);
    EXPECT_EQ(passings, 1);
}

TEST_F(PassingWatchTest, AnotherNextAppointmentReplacesTheWatchAndTheOldOneNeverFires) {
    watch.arm({booked("a", today, "14:30")}, tenPastTwo, 20);
    watch.arm({booked("b", today, "15:00")}, tenPastTwo, 20);
    EXPECT_EQ(clock.pendingTimers(), 1u);
    clock.advance(1240s);
    EXPECT_EQ(passings, 0) << "14:31 passes unnoticed";
    // 15:01:00 lies 50 × 60 + 60 − 20 = 3040 seconds after the start, which is the 1240 already
    // gone plus these 1800.
    clock.advance(30min);
    EXPECT_EQ(passings, 1) << "15:01";
}

// An empty list does not cancel: the watch keeps its appointment and still calls at 14:31.
TEST_F(PassingWatchTest, WithoutACandidateARunningWatchGoesOn) {
    watch.arm({booked("a", today, "14:30")}, tenPastTwo, 20);
    // The appointment was cancelled: nothing is booked any more.
    watch.arm({}, tenPastTwo, 30);
    EXPECT_EQ(watch.at(), (LocalDateTime{today, 14 * 60 + 30}));
    clock.advance(1240s);
    EXPECT_EQ(passings, 1);
}

TEST_F(PassingWatchTest, ASuspendOverTheAppointmentFiresOnWake) {
    watch.arm({booked("a", today, "14:30")}, tenPastTwo, 20);
    // The sleep runs from 14:10:20 to 16:10:20, over the 14:31 deadline, and the call comes once
    // on wake.
    clock.suspend(2h);
    EXPECT_EQ(passings, 1);
}

TEST_F(PassingWatchTest, AWatchDestroyedBeforeItsTimeNeverCalls) {
    {
        // The callback counts in the fixture, which outlives this watch, so a call made after its
        // end would show.
        PassingWatch gone(clock, [this] { ++passings; });
        gone.arm({booked("a", today, "14:30")}, tenPastTwo, 20);
    }
    clock.advance(1h);
    EXPECT_EQ(passings, 0);
}

} // namespace
} // namespace norvalle
