// One suite of timer behaviours run against the real clock and the test clock, then
// what only the test clock can show: a suspend and a wall clock set by hand.
#include "app/clock/SystemClock.hpp"
#include "tests/support/VirtualClock.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// Lets time run until `done` holds on one kind of clock.
class ClockHarness {
public:
    // Needed because the fixture destroys its harness through a unique_ptr to this base.
    virtual ~ClockHarness() = default;
    virtual Clock& clock() = 0;
    // Runs the time on past `until` (at least) and until `done` holds.
    virtual bool runUntil(BootTime until, const std::function<bool()>& done) = 0;
};

// Real time can't be moved, so runUntil spins the Qt event loop and lets the timers come due by
// themselves.
class SystemHarness : public ClockHarness {
public:
    Clock& clock() override { return clock_; }
    bool runUntil(BootTime until, const std::function<bool()>& done) override {
        QElapsedTimer elapsed;
        elapsed.start();
        // Both conditions must hold before the loop ends, so time passes `until` even when the
        // expected timers fired early in the run. The five second limit makes a timer that never
        // fires fail the test instead of hanging it.
        while ((clock_.bootNow() < until || !done()) && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

private:
    SystemClock clock_;
};

class VirtualHarness : public ClockHarness {
public:
    Clock& clock() override { return clock_; }
    bool runUntil(BootTime until, const std::function<bool()>& done) override {
        // The clamp keeps the step from going negative when `until` already lies behind. A zero
        // step is still taken, and the passed deadline test relies on it to fire what is due.
        clock_.advance(std::max(until - clock_.bootNow(), BootClock::duration{0}));
        return done();
    }

private:
    VirtualClock clock_{WallMoment{} + std::chrono::hours{24 * 365 * 55}};
};

struct Fired {
    std::string name;
    BootTime at;
};

class ClockBehaviour : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Qt allows one application object at a time, so an existing one is used and `app` stays
        // null.
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        if (std::string(GetParam()) == "system")
            harness = std::make_unique<SystemHarness>();
        else
            harness = std::make_unique<VirtualHarness>();
    }
    Clock& clock() { return harness->clock(); }
    // The name is copied into the callback, while the clock is read when the callback runs, so
    // `at` is the moment of firing and not the deadline asked for.
    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back({name, clock().bootNow()}); };
    }
    std::vector<std::string> firedNames() const {
        std::vector<std::string> names;
        for (const auto& each : fired)
            names.push_back(each.name);
        return names;
    }

    // QCoreApplication keeps references to argc and argv, so they are declared before `app` and
    // destroyed after it. The harness comes after `app` so that its clock goes first.
    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<ClockHarness> harness;
    std::vector<Fired> fired;
};

TEST_P(ClockBehaviour, TimersFireInDeadlineOrderAndNeverEarly) {
    // Read once, so that the two ties get exactly the same deadline on a running clock too.
    auto start = clock().bootNow();
    auto late = clock().startTimer(start + 80ms, record("late"));
    auto early = clock().startTimer(start + 20ms, record("early"));
    auto tieFirst = clock().startTimer(start + 50ms, record("tie 1"));
    auto tieSecond = clock().startTimer(start + 50ms, record("tie 2"));
    EXPECT_TRUE(late.isActive());

    ASSERT_TRUE(harness->runUntil(start + 80ms, [&] { return fired.size() == 4; }));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"early", "tie 1", "tie 2", "late"}));
    // At least, not equal: the real clock may fire a little late, but neither clock may fire
    // early.
    EXPECT_GE(fired[0].at, start + 20ms);
    EXPECT_GE(fired[1].at, start + 50ms);
    EXPECT_GE(fired[3].at, start + 80ms);
    EXPECT_FALSE(late.isActive());
}

TEST_P(ClockBehaviour, APassedDeadlineFiresLaterNotInsideTheStart) {
    auto passed = clock().startTimer(clock().bootNow() - 1s, record("passed"));
    // The epoch of boot time lies before the deadline one second ago, so this timer goes first
    // although it was started second.
    auto atBoot = clock().startTimer(BootTime{}, record("at boot"));
    EXPECT_TRUE(fired.empty());
    ASSERT_TRUE(harness->runUntil(clock().bootNow(), [&] { return fired.size() == 2; }));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"at boot", "passed"}));
}

TEST_P(ClockBehaviour, CancelledOrDestroyedTimersDoNotFire) {
    auto begin = clock().bootNow();
    auto cancelled = clock().startTimer(begin + 10ms, record("cancelled"));
    auto kept = clock().startTimer(begin + 40ms, record("kept"));
    // The optional lets the test destroy the handle at a chosen point, before the end of the
    // scope.
    std::optional<Timer> destroyed(clock().startTimer(begin + 10ms, record("destroyed")));
    // Due in the same pass as the one that cancels it, but later in the order.
    Timer victim = clock().startTimer(begin + 30ms, record("victim"));
    // One nanosecond before the victim puts this call first in deadline order, even when the real
    // clock finds both due at once.
    auto killer = clock().startTimer(begin + 30ms - 1ns, [&] {
        record("killer")();
        victim.cancel();
    });
    cancelled.cancel();
    // Cancelling a second time must change nothing.
    cancelled.cancel();
    destroyed.reset();
    EXPECT_FALSE(cancelled.isActive());
    EXPECT_TRUE(victim.isActive());

    // Moving a handle keeps its timer; assigning over one cancels the old timer.
    Timer moved = std::move(kept);
    EXPECT_FALSE(kept.isActive());
    Timer replaced = clock().startTimer(begin + 20ms, record("replaced"));
    // Had the old timer survived the assignment, "replaced" would show up at 20ms, ahead of
    // "replacement" at 25ms.
    replaced = clock().startTimer(begin + 25ms, record("replacement"));

    // Running on to 60ms takes time past every deadline here, the last being 40ms, so a timer that
    // wrongly survived has its chance to fire. With >= an extra one ends up in the list below
    // instead of stalling the wait.
    ASSERT_TRUE(harness->runUntil(begin + 60ms, [&] { return fired.size() >= 3; }));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"replacement", "killer", "kept"}));
}

TEST_P(ClockBehaviour, ACallCanStartTheNextTimer) {
    auto begin = clock().bootNow();
    // Declared outside the callback, since a handle local to it would cancel the second timer as
    // soon as the call returned.
    Timer next;
    auto first = clock().startTimer(begin + 10ms, [&] {
        record("first")();
        next = clock().startTimerAfter(20ms, record("second"));
    });
    // On the virtual clock a single advance of 30ms has to fire both: the first at 10ms, then the
    // one started in its call, due at 10 + 20 = 30ms.
    ASSERT_TRUE(harness->runUntil(begin + 30ms, [&] { return fired.size() == 2; }));
    EXPECT_EQ(firedNames(), (std::vector<std::string>{"first", "second"}));
    EXPECT_GE(fired[1].at, fired[0].at + 20ms);
}

TEST_P(ClockBehaviour, HandlesOutlivingTheirClockAreInert) {
    Timer orphan = clock().startTimerAfter(1h, record("orphan"));
    // Destroys the clock while the handle lives on; neither isActive() nor cancel() may reach for
    // it afterwards.
    harness.reset();
    EXPECT_FALSE(orphan.isActive());
    orphan.cancel();
}

INSTANTIATE_TEST_SUITE_P(Clocks, ClockBehaviour, ::testing::Values("system", "virtual"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SystemClock, ReadsTheBootClockWhichIsNeverBehindTheMonotonicOne) {
    int argc = 1;
    char name[5] = "test";
    char* argv[1] = {name};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    SystemClock clock;
    timespec monotonic{};
    ::clock_gettime(CLOCK_MONOTONIC, &monotonic);
    // Read after the monotonic clock on purpose: without any suspend the two can agree, and the
    // other order could then make the boot time look smaller.
    auto boot = clock.bootNow().time_since_epoch();
    EXPECT_GE(boot,
              std::chrono::seconds{monotonic.tv_sec} + std::chrono::nanoseconds{monotonic.tv_nsec});
    EXPECT_LT(std::chrono::abs(clock.wallNow() - std::chrono::system_clock::now()), 1s);
}

// Holds the VirtualClock itself, because suspend() and setWall() are not reached through the Clock
// that a harness hands out.
class VirtualClockTest : public ::testing::Test {
protected:
    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back({name, clock.bootNow()}); };
    }
    VirtualClock clock{WallMoment{} + std::chrono::hours{24 * 365 * 55}};
    std::vector<Fired> fired;
    std::vector<WallMoment> wallAtFire;
};

TEST_F(VirtualClockTest, ASuspendJumpsBothClocksAndFiresWhatCameDueAtTheWake) {
    auto wall = clock.wallNow();
    auto boot = clock.bootNow();
    auto during = clock.startTimerAfter(10min, [&] {
        record("during")();
        wallAtFire.push_back(clock.wallNow());
    });
    auto after = clock.startTimerAfter(3h, record("after"));

    // The sleep covers the ten minute deadline but not the three hour one.
    clock.suspend(2h);
    EXPECT_EQ(clock.wallNow(), wall + 2h);
    EXPECT_EQ(clock.bootNow(), boot + 2h);
    ASSERT_EQ(fired.size(), 1u);
    // It fires at the wake, not ten minutes into the sleep.
    EXPECT_EQ(fired[0].at, boot + 2h);
    EXPECT_EQ(wallAtFire, std::vector<WallMoment>{wall + 2h});
    EXPECT_TRUE(after.isActive());

    clock.advance(59min);
    EXPECT_EQ(fired.size(), 1u);
    // 2h asleep, 59min and this last minute make exactly 3h, so the time slept counts towards the
    // wait and the timer fires on its deadline.
    clock.advance(1min);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].at, boot + 3h);
}

TEST_F(VirtualClockTest, SettingTheWallClockMovesNoTimer) {
    auto boot = clock.bootNow();
    auto timer = clock.startTimerAfter(1h, record("timer"));
    clock.setWall(clock.wallNow() + 5h);
    // The wall clock now stands four hours past where the timer would end by wall time. The zero
    // step gives it the chance to fire wrongly.
    clock.advance(0s);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(clock.bootNow(), boot);
    clock.advance(1h);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

} // namespace
} // namespace norvalle
