// The push at quit: when it is needed, its report, a running pass before it, and the
// waiting time that bounds it.
#include "tests/app/sync/SyncFixture.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// Asks a device to quit while it has nothing to send, unsent changes, a running pass or a service
// that does not answer. The driver says at once whether the application has to wait, and if so
// calls back once, with the push's report or with none when the time ran out. That report is not
// stored by quit itself: the caller hands it to applyQuitReport, whereas pushAtQuit does this
// before it says done. Waits on the service use real time, the driver's bounds use the test clock.
class CloudSyncQuit : public SyncFixture {
public:
    // `completions` is a count and not a flag, so that a second call of the completion would show.
    struct Quitting {
        bool waits = false;
        int completions = 0;
        std::optional<JournalReport> report;
    };

    // The callback shares ownership of the result, so a completion that comes late still writes to
    // a live object.
    std::shared_ptr<Quitting> quit(SyncDevice& device) {
        auto quitting = std::make_shared<Quitting>();
        quitting->waits = device.sync->quit([quitting](std::optional<JournalReport> report) {
            ++quitting->completions;
            quitting->report = std::move(report);
        });
        return quitting;
    }

    void change(SyncDevice& device, const std::string& value) {
        putSetting(device.state, "share.name", value, "2025-03-14T09:00:00.000Z",
                   device.store->deviceId);
        device.sync->noteChange();
    }
};

TEST_F(CloudSyncQuit, NothingToPushLetsTheApplicationQuitAtOnce) {
    SyncDevice& off = addDevice("machine-off");
    // A change is noted, but the device is not signed in: there is no account to push to, so the
    // quit need not wait.
    off.sync->noteChange();
    EXPECT_FALSE(quit(off)->waits);

    SyncDevice& allSent = startedDevice();
    EXPECT_FALSE(quit(allSent)->waits);
}

TEST_F(CloudSyncQuit, TheLastChangesReachTheOtherDevice) {
    SyncDevice& first = startedDevice("machine-one");
    change(first, "Ada");
    const auto quitting = quit(first);
    ASSERT_TRUE(quitting->waits);
    EXPECT_EQ(first.sync->lastReason(), SyncReason::quit);
    ASSERT_TRUE(waitUntil([&] { return quitting->completions > 0; }));
    ASSERT_TRUE(quitting->report);
    // Takes the report over into the driver and the database; the two checks below compare both
    // with the report's own memory.
    first.sync->applyQuitReport(quitting->report);
    EXPECT_EQ(first.sync->journalState()->cursor, quitting->report->memory.cursor);
    EXPECT_EQ(first.store->database.sync([](BookDatabase& db) { return db.readMemory(); }).journal,
              quitting->report->memory);

    SyncDevice& second = startedDevice("machine-two");
    EXPECT_EQ(second.state.settings.at("share.name").value, "Ada");
    // The change timer was cancelled: no pass follows the quit.
    clock.advance(120s);
    EXPECT_FALSE(first.sync->isRunning());
    EXPECT_EQ(quitting->completions, 1);
}

TEST_F(CloudSyncQuit, ThePushAtQuitStoresItsReportBeforeItSaysDone) {
    SyncDevice& device = startedDevice();
    change(device, "Ada");
    int done = 0;
    // No applyQuitReport here: when `done` is called, the driver and the database must already
    // agree on the cursor.
    ASSERT_TRUE(device.sync->pushAtQuit([&done] { ++done; }));
    ASSERT_TRUE(waitUntil([&] { return done > 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(device.sync->journalState());
    EXPECT_EQ(device.store->database.sync([](BookDatabase& db) { return db.readMemory(); })
                  .journal.cursor,
              device.sync->journalState()->cursor);
}

TEST_F(CloudSyncQuit, ARunningPassIsAwaitedBeforeThePush) {
    SyncDevice& device = startedDevice();
    // Holds the pass for 400 ms so that it is still running when the change is made and the quit
    // asked for.
    service.addFault({.method = "GET", .path = "journal", .times = 1, .stall = 400ms});
    device.sync->kick(SyncReason::manual);
    change(device, "Ada");
    const auto quitting = quit(device);
    ASSERT_TRUE(quitting->waits);
    ASSERT_TRUE(waitUntil([&] { return quitting->completions > 0; }));
    EXPECT_TRUE(quitting->report);
    // The running pass and the push together post once; a second post would send the change twice.
    EXPECT_EQ(requestsTo("POST", "journal"), 1u);
}

// Once the quit push has begun, nothing starts another pass that would send the same
// changes again, and a pass owed by a request during the running one is dropped.
TEST_F(CloudSyncQuit, NoTriggerStartsAPassOnceTheQuitBegins) {
    SyncDevice& device = startedDevice();
    service.addFault({.method = "GET", .path = "journal", .times = 1, .stall = 400ms});
    device.sync->kick(SyncReason::manual);
    change(device, "Ada");
    device.wake.wake();
    // Read while the stalled pass is still running, so that pass is not yet in the count.
    const std::int64_t passes = device.sync->passCount();
    const auto quitting = quit(device);
    ASSERT_TRUE(quitting->waits);
    // Each way to start a pass is tried in turn. The network is reported lost and then back, since
    // its return is what would start one.
    device.activation.activate();
    device.wake.wake();
    device.sync->backgroundActivityFired();
    device.sync->kick(SyncReason::retry);
    device.network.report(false);
    device.network.report(true);
    ASSERT_TRUE(waitUntil([&] { return quitting->completions > 0; }));
    device.settle();
    EXPECT_TRUE(quitting->report);
    EXPECT_EQ(requestsTo("POST", "journal"), 1u);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::quit);
    EXPECT_EQ(device.sync->passCount(), passes + 1);
}

TEST_F(CloudSyncQuit, AStalledServiceEndsTheQuitOnTime) {
    SyncDevice& device = startedDevice();
    // Only the post stalls, so the push gets past its reading and hangs while sending.
    service.addFault({.method = "POST", .path = "journal", .times = 1, .stall = 30s});
    change(device, "Ada");
    const auto quitting = quit(device);
    ASSERT_TRUE(quitting->waits);
    // A real wait that lets the push reach the service before the clock moves.
    waitUntil([] { return false; }, 300);
    // After 7 s the quit still waits; one more second reaches the 8 s bound and ends it.
    clock.advance(7s);
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(quitting->completions, 0);
    clock.advance(1s);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitUntil([&] { return quitting->completions > 0; }));
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_FALSE(quitting->report);
    // Applying an absent report must be harmless, as a caller passes on whatever the completion
    // gave. The minute that follows shows that no second completion comes.
    device.sync->applyQuitReport(quitting->report);
    clock.advance(60s);
    EXPECT_EQ(quitting->completions, 1);
}

} // namespace
} // namespace norvalle
