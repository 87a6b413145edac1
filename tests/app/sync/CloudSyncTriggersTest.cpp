// When the driver syncs: the change timer, the gate, the network edge and the timers
// on the boot clock, second by second on the virtual clock against the test service.
#include "tests/app/sync/SyncFixture.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// The tests move a virtual clock and count passes, so delays of minutes are checked to the second
// without waiting for them. A pass count alone does not tell which trigger was at work, so most
// checks pair it with lastReason.
class CloudSyncTriggers : public SyncFixture {
public:
    // The second (counted from now) of the first pass that runs within `duration`,
    // with `eachSecond` run after every second.
    std::optional<int> firstPassWithin(SyncDevice& device, std::chrono::seconds duration,
                                       const std::function<void(int second)>& eachSecond = {}) {
        // Passes are compared with the count at the start, so earlier ones do not matter. If the
        // count never rises within the duration, the result is empty.
        const std::int64_t before = device.sync->passCount();
        std::optional<int> firstAt;
        int second = 0;
        run(duration, [&] {
            ++second;
            // The count is read before eachSecond runs, so a pass that eachSecond sets off is
            // credited to the following second at the earliest.
            if (!firstAt && device.sync->passCount() > before)
                firstAt = second;
            if (eachSecond)
                eachSecond(second);
        });
        return firstAt;
    }

    void stallJournalOnce() {
        // The 400 ms keep a pass running while the test adds more kicks. The fault applies once,
        // so the pass that follows is not held up.
        service.addFault({.method = "GET", .path = "journal", .times = 1, .stall = 400ms});
    }
};

TEST_F(CloudSyncTriggers, ChangeTimerWaitsForQuietButNoLongerThanTheLongestWait) {
    struct Case {
        const char* name;
        // With a change every 10 s the 20 s of quiet never come about, and the longest wait of 120
        // s, counted from the first change, decides. A single change is followed by quiet and goes
        // out at 20.
        int changeEvery; // seconds; 0: a single change
        int expectedPassAt;
    } cases[] = {
        {"changes every 10 s", 10, 120},
        {"one change", 0, 20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SyncDevice& device = startedDevice(std::string("machine-") + test.name);
        device.sync->noteChange();
        const auto passAt = firstPassWithin(device, 130s, [&](int second) {
            if (test.changeEvery > 0 && second % test.changeEvery == 0)
                device.sync->noteChange();
        });
        EXPECT_EQ(passAt, test.expectedPassAt);
        EXPECT_EQ(device.sync->lastReason(), SyncReason::change);
        devices.clear();
    }
}

TEST_F(CloudSyncTriggers, KicksDuringAPassOweExactlyOneMorePass) {
    SyncDevice& device = startedDevice();
    const std::int64_t before = device.sync->passCount();
    stallJournalOnce();
    device.sync->kick(SyncReason::manual);
    ASSERT_TRUE(device.sync->isRunning());
    // The three kicks arrive during the manual pass and are merged into one debt. The count rises
    // by two, the manual pass and one more, whose reason is again and not foreground.
    for (int kick = 0; kick < 3; ++kick)
        device.sync->kick(SyncReason::foreground);
    device.settle();
    EXPECT_EQ(device.sync->passCount(), before + 2);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::again);
}

TEST_F(CloudSyncTriggers, KicksWhileOffOrBlockedLeaveNothingOwed) {
    SyncDevice& off = addDevice("machine-off");
    off.sync->start();
    off.sync->kick(SyncReason::manual);
    // A device that is signed out still counts the change but records no first unsent one.
    off.sync->noteChange();
    EXPECT_FALSE(off.sync->isRunning());
    EXPECT_EQ(off.sync->changeCount(), 1);
    EXPECT_FALSE(off.sync->firstUnsent());

    SyncDevice& blocked = startedDevice();
    service.addFault({.method = "GET",
                      .path = "journal",
                      .status = 429,
                      .code = "rate_limited",
                      .retryAfter = "120"});
    blocked.sync->kick(SyncReason::manual);
    blocked.settle();
    const std::int64_t failures = blocked.sync->failures();
    ASSERT_TRUE(blocked.sync->blockedUntil());
    // The service's Retry-After of 120 becomes a time on the boot clock. Until then neither a
    // manual kick nor a returning network starts a pass, and neither leaves one owed.
    EXPECT_EQ(*blocked.sync->blockedUntil(), clock.bootNow() + 120s);
    blocked.sync->kick(SyncReason::manual);
    blocked.network.report(false);
    blocked.network.report(true);
    EXPECT_FALSE(blocked.sync->isRunning());
    EXPECT_FALSE(blocked.sync->dueOnNetwork());
    // The retry timer's pass, once the block has passed, is the next one.
    EXPECT_EQ(firstPassWithin(blocked, 121s), 120);
    EXPECT_EQ(blocked.sync->lastReason(), SyncReason::retry);
    // The count was taken right after the 429 and is still zero, so being rate limited blocks the
    // driver without counting as a failure.
    EXPECT_EQ(failures, 0);
}

TEST_F(CloudSyncTriggers, NetworkComingBackRunsAPassOnlyWhenOneIsOwed) {
    SyncDevice& device = startedDevice();
    const std::int64_t before = device.sync->passCount();
    device.network.report(false);
    device.network.report(true);
    EXPECT_FALSE(device.sync->isRunning());

    device.network.report(false);
    // A kick without a network cannot run, so it is kept as owed. The pass that pays it off
    // reports network as its reason, not the manual kick behind it.
    device.sync->kick(SyncReason::manual);
    EXPECT_TRUE(device.sync->dueOnNetwork());
    device.network.report(true);
    device.settle();
    EXPECT_EQ(device.sync->passCount(), before + 1);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::network);
    EXPECT_FALSE(device.sync->dueOnNetwork());
}

TEST_F(CloudSyncTriggers, ActivationAndWakeAskForPasses) {
    SyncDevice& device = startedDevice();
    const std::int64_t before = device.sync->passCount();
    // The launch pass succeeded a moment ago: activation reads the account only.
    device.activation.activate();
    device.settle();
    EXPECT_EQ(device.sync->passCount(), before);
    // After 300 s the last success is old enough for an activation to run a pass. The wake that
    // follows runs one at once, although the foreground pass has only just ended, so it is not
    // held to that limit.
    run(300s);
    device.activation.activate();
    device.settle();
    EXPECT_EQ(device.sync->lastReason(), SyncReason::foreground);
    device.wake.wake();
    device.settle();
    EXPECT_EQ(device.sync->lastReason(), SyncReason::wake);
    EXPECT_EQ(device.sync->passCount(), before + 2);
}

TEST_F(CloudSyncTriggers, TimersCountThroughSuspend) {
    SyncTiming timing = timingWithoutBackground();
    // A single delay of 300 s makes the retry time known.
    timing.retrySeconds = {300};
    SyncDevice& device = addDevice("machine-one", timing);
    device.signedIn(service, email);
    service.addFault({.method = "GET", .path = "journal", .status = 503, .code = "unavailable"});
    device.sync->start();
    device.settle();
    ASSERT_EQ(device.sync->failures(), 1);
    const std::int64_t before = device.sync->passCount();
    // Two hours asleep: the retry due after 300 s fires as the machine wakes.
    clock.suspend(2h);
    // The service has its own time, so it is moved to the same wall time as the device after the
    // sleep.
    service.setNow(clock.wallNow());
    device.settle();
    // The two hours are 7200 s, many times the delay, yet the missed time leads to one pass and
    // not to one for each 300 s.
    EXPECT_EQ(device.sync->passCount(), before + 1);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::retry);
}

} // namespace
} // namespace norvalle
