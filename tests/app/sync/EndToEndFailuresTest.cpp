// A model against a failing service: errors and a stall retried on the list's waits, a
// service clock that is off, and a quit that ends on time while the service stalls.
#include "core/records/TimeStampText.hpp"
#include "tests/app/sync/TwoModels.hpp"
#include "tests/support/CapturedDiagnostics.hpp"

#include <QObject>
#include <algorithm>

namespace norvalle {
namespace {

using std::chrono::seconds;

// Drives one model against a service that fails on purpose and checks when the driver retries,
// what it reports and what it keeps. Each test signs up first, then combines an edit with a fault
// or a shifted service clock and lets virtual time bring on the passes. Faults are added only
// after the sign-up, so that they meet the passes under test. What was sent is read from the
// account's state.
class EndToEndFailures : public TwoModels {};

TEST_F(EndToEndFailures, TwoErrorsAndAStallAreRetriedOnTheListsWaits) {
    // A stalled request fails once nothing comes for two seconds.
    ModelDevice& device = addModel("machine-one", timingWithoutBackground(), seconds(2));
    signUp(device);
    std::vector<std::int64_t> passStarts;
    const BootTime edit = clock.bootNow();
    // Connected after the sign-up, whose passes must not be counted. Starts are noted in whole
    // virtual seconds since the edit.
    QObject::connect(&device.sync(), &CloudSync::isSyncingChanged, [&] {
        if (device.sync().isSyncing())
            passStarts.push_back(
                std::chrono::duration_cast<seconds>(clock.bootNow() - edit).count());
    });
    service.addFault({.path = "journal*", .times = 2, .status = 503, .code = "unavailable"});
    // Without a count the fault hits one request: the two errors use up the first entry, the third
    // pass stalls and the fourth gets through.
    service.addFault({.path = "journal*", .stall = std::chrono::milliseconds(8000)});
    putThings(device.model(), {"a"});

    run(seconds(20 + 15 + 60 - 1));
    EXPECT_EQ(device.sync().failures(), 2);
    EXPECT_EQ(device.sync().lastError(), "unavailable");
    run(seconds(1));
    EXPECT_EQ(device.sync().failures(), 3) << "the stalled request failed";
    EXPECT_EQ(device.sync().lastError(), CloudError::networkCode);
    EXPECT_TRUE(device.sync().dueOnNetwork());
    run(seconds(300));

    // The first pass comes 20 seconds after the edit, then the waits of 15, 60 and 300 seconds add
    // up: 20 + 15 = 35, 35 + 60 = 95, 95 + 300 = 395. The success at 395 clears the count, the
    // error and the failing time.
    EXPECT_EQ(passStarts, (std::vector<std::int64_t>{20, 35, 95, 395}));
    EXPECT_EQ(device.sync().failures(), 0);
    EXPECT_EQ(device.sync().lastError(), std::nullopt);
    EXPECT_EQ(device.sync().saved().failingSince, std::nullopt);
    EXPECT_TRUE(accountState().trackers.contains("a"));
}

TEST_F(EndToEndFailures, AServiceDownForADayIsCalledUnreachableUntilAPassSucceeds) {
    ModelDevice& device = addModel("machine-one");
    signUp(device);
    service.addFault({.path = "journal*", .times = -1, .status = 503, .code = "unavailable"});
    putThings(device.model(), {"a"});
    run(seconds(20));
    ASSERT_TRUE(device.sync().saved().failingSince.has_value());
    const WallMoment failingSince = *device.sync().saved().failingSince;
    const auto stalledAfter = seconds(shippedTiming().stalledAfterSeconds);

    // Counted from the first failure at 20 seconds, not from the edit, so this ends one second
    // short of the limit.
    run(stalledAfter - seconds(1));
    EXPECT_EQ(device.sync().stallCheck(), 0);
    EXPECT_EQ(device.sync().notice(), std::nullopt) << "failing, not yet for a day";
    run(seconds(1));
    EXPECT_EQ(device.sync().stallCheck(), 1) << "the views look again after a day";
    ASSERT_TRUE(device.sync().notice().has_value());
    EXPECT_EQ(device.sync().notice()->kind, SyncNotice::Kind::unreachable);
    EXPECT_EQ(device.sync().failures(), 28) << "retries at most an hour apart";

    service.clearFaults();
    // Retries are at most an hour apart, so this hour is sure to hold one that meets the working
    // service.
    run(seconds(3600));
    EXPECT_EQ(device.sync().failures(), 0);
    EXPECT_EQ(device.sync().notice(), std::nullopt);
    EXPECT_GT(device.sync().saved().lastSuccess.value_or(WallMoment{}), failingSince);
    EXPECT_TRUE(accountState().trackers.contains("a"));
}

TEST_F(EndToEndFailures, TheServiceClockSetsTheOffsetWithinADay) {
    struct Case {
        const char* name;
        seconds ahead;
        double offset;
    } cases[] = {
        {"ten seconds, within the tolerance", seconds(10), 0},
        {"five minutes", seconds(300), 300},
        {"ten years, held at one day", std::chrono::days(3653), 86400},
        {"back in step", seconds(0), 0},
    };
    ModelDevice& device = addModel("machine-one");
    signUp(device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serverAhead = c.ahead;
        CapturedDiagnostics diagnostics;
        // The edit is stamped with the offset the case before left, since the new one is learned
        // only in the pass that follows. The cases share one device, so their order matters: the
        // last shows a day's offset going back to 0.
        putThings(device.model(), {"a"}, c.name);
        run(seconds(30));
        ASSERT_EQ(device.sync().lastReason(), SyncReason::change);
        ASSERT_EQ(device.sync().lastError(), std::nullopt);
        const double offset = device.defaults.number("clockOffset").value_or(-1);
        // The service's date is whole seconds and the pass takes its time on a loaded
        // machine: a few seconds of slack still tell the cases apart.
        EXPECT_NEAR(offset, c.offset, 5);
        // Of these cases only the one held at a day leaves a line about the clock; 300 seconds are
        // corrected without one.
        const auto clockLines = std::count_if(
            diagnostics.lines().begin(), diagnostics.lines().end(),
            [](const std::string& line) { return line.find("clock") != std::string::npos; });
        EXPECT_EQ(clockLines, c.offset == 86400 ? 1 : 0);
        EXPECT_EQ(accountState().trackers.at("a").value.title, std::string(c.name) + " a")
            << "the edit reached the account and won there";

        // The next edit is stamped with the corrected time.
        const std::string id = std::string("edited after ") + c.name;
        putThings(device.model(), {id});
        EXPECT_EQ(device.model().state().trackers.at(id).updatedAt,
                  timeStampText(clock.wallNow(), offset));
    }
}

TEST_F(EndToEndFailures, QuitEndsOnTimeWhileTheServiceStalls) {
    ModelDevice& device = addModel("machine-one");
    signUp(device);
    putThings(device.model(), {"a"});
    service.addFault({.path = "journal*", .stall = std::chrono::milliseconds(60'000)});
    bool ended = false;
    ASSERT_TRUE(device.model().cloud().pushAtQuit([&ended] { ended = true; }));
    const auto wait = seconds(shippedTiming().quitWaitSeconds);
    clock.advance(wait - seconds(1));
    // The condition never holds: this only turns the event loop for 300 real milliseconds, so that
    // a push ending too early would show.
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(ended) << "the push waits while the service stalls";

    clock.advance(seconds(1));
    // Within seconds, though the service would stall for a minute: the request was given up.
    EXPECT_TRUE(waitUntil([&ended] { return ended; })) << "the wait ran out";
    EXPECT_FALSE(accountState().trackers.contains("a"));

    device.close();
    // Opening reads the book again and the launch pass sends the change; the one stall was used up
    // by the quit push.
    device.open();
    EXPECT_TRUE(device.model().state().trackers.contains("a")) << "the book keeps the change";
    device.settle();
    EXPECT_TRUE(accountState().trackers.contains("a")) << "the next launch sends it";
}

} // namespace
} // namespace norvalle
