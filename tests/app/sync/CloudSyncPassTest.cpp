// One pass and its failures: the retry list, the codes that stop the driver, a report
// that arrives for another session, a pass stopped half-way, and the clock correction.
#include "tests/app/sync/SyncFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/journal/MemoryJournal.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// Plays single sync passes against the test service and reads their outcome from the driver, the
// store's database and a second device that starts or is kicked afterwards. A pass comes from
// kick, which asks for it at once, or from noteChange, after which the clock has to be run on
// before it is due. Faults are put on the service before the pass that is to meet them, and after
// the device's launch pass, which has to succeed. Loops over cases clear the devices at the end of
// each round, so a device reference must not be kept beyond its round.
class CloudSyncPass : public SyncFixture {};

TEST_F(CloudSyncPass, ASuccessfulPassSendsTheChangesAndReadsTheDevicesOnce) {
    SyncDevice& first = startedDevice("machine-one");
    // startedDevice has already let the launch pass finish, so the device list and the last
    // success are stored before any change is made.
    ASSERT_EQ(first.sync->passCount(), 1);
    EXPECT_TRUE(first.sync->saved().devices);
    EXPECT_TRUE(first.sync->saved().lastSuccess);

    putSetting(first.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z", first.store->deviceId);
    first.sync->noteChange();
    // The noted change waits on a timer; 20 s of clock time are enough for its pass to come due
    // and finish.
    run(20s);
    EXPECT_EQ(first.sync->sentCount(), 1);

    // This device starts only after the change was sent, so its launch pass alone has to bring the
    // setting and write the account as owner into its database.
    SyncDevice& second = startedDevice("machine-two");
    EXPECT_EQ(second.state.settings.at("share.name").value, "Ada");
    EXPECT_EQ(second.store->database.sync([](BookDatabase& db) { return db.readMemory(); }).owner,
              second.sync->ownerName());
}

// The model merges what it is handed into a state that may have moved meanwhile: it is
// handed the lines the pass brought, not the whole merged state.
TEST_F(CloudSyncPass, TheModelIsHandedOnlyTheLinesThePassBrought) {
    SyncDevice& first = startedDevice("machine-one");
    SyncDevice& second = startedDevice("machine-two");
    for (const char* key : {"a", "b", "c"})
        putSetting(first.state, key, "1", "2025-03-14T09:00:00.000Z", first.store->deviceId);
    first.sync->noteChange();
    run(20s);
    second.sync->kick(SyncReason::manual);
    second.settle();
    ASSERT_EQ(second.state.settings.size(), 3u);

    std::vector<GlobalState> handed;
    // This replaces the fixture's receiver, so it has to merge into second.state itself; otherwise
    // the comparison of both states at the end would fail.
    second.sync->setReceive([&](const GlobalState& received) {
        handed.push_back(received);
        second.state = Merge::merge(received, second.state);
    });
    // The stamp is five minutes later than that of the first write, so "2" wins the merge over the
    // "1" that the second device already holds.
    putSetting(first.state, "b", "2", "2025-03-14T09:05:00.000Z", first.store->deviceId);
    first.sync->noteChange();
    run(20s);
    second.sync->kick(SyncReason::manual);
    second.settle();
    // Nothing was sent since the last kick. The receiver is still called for this pass, with an
    // empty state, which is why two entries are expected below.
    second.sync->kick(SyncReason::manual);
    second.settle();

    ASSERT_EQ(handed.size(), 2u);
    // Only "b" is expected although the account holds three settings: "a" and "c" did not change
    // and must not be handed over again.
    GlobalState expected;
    putSetting(expected, "b", "2", "2025-03-14T09:05:00.000Z", first.store->deviceId);
    EXPECT_EQ(handed[0], expected);
    EXPECT_TRUE(handed[1].isEmpty()) << "a pass that brings nothing hands nothing";
    EXPECT_EQ(second.state, first.state);
    EXPECT_EQ(second.store->database.sync([](BookDatabase& db) { return db.readMemory(); })
                  .journal.account.settings.at("b")
                  .value,
              "2");
}

TEST_F(CloudSyncPass, AJournalOfANewerVersionLeavesTheChangesUnsent) {
    SyncDevice& device = startedDevice();
    GlobalState newer;
    putSetting(newer, "future", "x", "2025-03-14T09:00:00.000Z", "mac-0000bbbb");
    // Another device of the same account appends the document, so the tested device meets it when
    // its own change is due to be sent.
    service.client(service.signIn(email, "mac-0000bbbb"))
        .appendJournal(testing::document(newer, 2));
    putSetting(device.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z",
               device.store->deviceId);
    device.sync->noteChange();
    run(20s);
    EXPECT_TRUE(device.sync->needsUpdate());
    EXPECT_EQ(device.sync->sentCount(), 0);
    EXPECT_EQ(device.sync->notice()->kind, SyncNotice::Kind::update);
}

TEST_F(CloudSyncPass, FailuresWaitTheRetryListInTurnAndTheLastEntryRepeats) {
    // Without background passes only the retry timer starts a pass after the kick, so the measured
    // waits are those of the retry list alone.
    SyncDevice& device = startedDevice("machine-one", timingWithoutBackground());
    service.addFault(
        {.method = "GET", .path = "journal", .times = -1, .status = 503, .code = "unavailable"});
    device.sync->kick(SyncReason::manual);
    device.settle();
    ASSERT_EQ(device.sync->failures(), 1);
    std::vector<int> waits;
    // Counts the steps of run since the last failure. A step is one second, so the count is the
    // wait in seconds.
    int since = 0;
    std::int64_t failures = 1;
    // The kick made the first failure, so six waits follow: 15 + 60 + 300 + 900 + 3600 + 3600 =
    // 8475 s. The run ends exactly on the last of them, and the repeated 3600 shows that the
    // list's last entry is used again.
    run(8475s, [&] {
        ++since;
        if (device.sync->failures() != failures) {
            failures = device.sync->failures();
            waits.push_back(since);
            since = 0;
        }
    });
    EXPECT_EQ(waits, (std::vector<int>{15, 60, 300, 900, 3600, 3600}));
    EXPECT_EQ(device.sync->lastError(), "unavailable");
    EXPECT_TRUE(device.sync->saved().failingSince);
}

TEST_F(CloudSyncPass, EachFailureCodeHasItsEffect) {
    struct Case {
        const char* code;
        bool stops;
        bool dueOnNetwork;
    } cases[] = {
        {"unauthenticated", true, false},
        {"device_removed", true, false},
        {"network", false, true},
        {"journal_unreadable", false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        SyncDevice& device = startedDevice(std::string("machine-") + test.code);
        // The status is 503 in every case, so the different effects can only come from the code.
        service.addFault({.method = "GET", .path = "journal", .status = 503, .code = test.code});
        device.sync->kick(SyncReason::manual);
        device.settle();
        EXPECT_EQ(device.sync->lastError(), test.code);
        EXPECT_EQ(device.sync->phase(), test.stops ? SyncPhase::off : SyncPhase::on);
        // A code that stops the driver also removes the session token from the keychain; after the
        // other failures the token stays for the retry.
        EXPECT_EQ(device.keychain.items.empty(), test.stops);
        EXPECT_EQ(device.sync->stop(),
                  test.stops ? fromRawValue<SyncStop>(test.code) : std::nullopt);
        // A stop is not counted as a failure: the count stays 0 and no start of a failing period
        // is saved.
        EXPECT_EQ(device.sync->failures(), test.stops ? 0 : 1);
        EXPECT_EQ(device.sync->saved().failingSince.has_value(), !test.stops);
        EXPECT_EQ(device.sync->dueOnNetwork(), test.dueOnNetwork);
        // A stopped driver arms no retry; the others try again after 15 s.
        const std::int64_t before = device.sync->passCount();
        run(15s);
        EXPECT_EQ(device.sync->passCount(), before + (test.stops ? 0 : 1));
        devices.clear();
    }
}

TEST_F(CloudSyncPass, AReportForAnotherSessionIsDropped) {
    SyncDevice& device = startedDevice();
    const std::int64_t before = device.sync->passCount();
    // The stall keeps the first pass open while the log-in goes through. It applies once, so the
    // pass after the join is not held up.
    service.addFault({.method = "GET", .path = "journal", .times = 1, .stall = 500ms});
    putSetting(device.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z",
               device.store->deviceId);
    device.sync->noteChange();
    device.sync->kick(SyncReason::manual);
    // The same account signs in again during the pass: a new session token.
    std::optional<std::optional<CloudError>> joined;
    device.sync->logIn(email, "correct horse battery",
                       [&](const std::optional<CloudError>& error) { joined = error; });
    device.settle();
    // The outer optional tells that the callback ran, the inner one holds its error: a set outer
    // with an empty inner value is a successful log-in.
    ASSERT_TRUE(joined);
    EXPECT_FALSE(*joined);
    // Only the pass that the join asked for counted; the first one's report was dropped.
    EXPECT_EQ(device.sync->passCount(), before + 1);
    EXPECT_EQ(device.sync->sentCount(), 1);
}

TEST_F(CloudSyncPass, SigningOutStopsAPassAndItsRequestWithoutAFailure) {
    SyncDevice& device = startedDevice();
    service.addFault({.method = "GET", .path = "journal", .times = 1, .stall = 30s});
    device.sync->kick(SyncReason::manual);
    ASSERT_TRUE(device.sync->isRunning());
    // Let the request reach the service before it is given up.
    waitUntil([] { return false; }, 300);
    device.sync->signOut(std::nullopt, true);
    // Measures real time, which the test clock does not touch. The stall is 30 s, so settling in
    // under 3 s means the request was given up and not waited out.
    QElapsedTimer elapsed;
    elapsed.start();
    device.settle();
    EXPECT_LT(elapsed.elapsed(), 3000);
    EXPECT_FALSE(device.sync->isSyncing());
    EXPECT_FALSE(device.sync->lastError());
    EXPECT_EQ(device.sync->failures(), 0);
    EXPECT_FALSE(device.sync->saved().failingSince);
    // Signing out keeps the email, so the book still counts as following this account at the next
    // sign-in.
    EXPECT_EQ(device.sync->saved().email, email);
}

TEST_F(CloudSyncPass, TheClockOffsetFollowsTheServiceWithinADay) {
    // `ahead` is how far the service's clock runs before the device's. A difference of 10 s is
    // ignored, 300 s is taken as it is, and 3653 days is held to 86400 s, one day, and reported.
    struct Case {
        std::chrono::seconds ahead;
        double expected;
        bool reported;
    } cases[] = {
        {10s, 0, false},
        {300s, 300, false},
        {std::chrono::hours(24 * 3653), 86400, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ahead.count());
        SyncDevice& device = startedDevice("machine-" + std::to_string(test.ahead.count()));
        // Made after the launch pass, so only the lines written during the kicked pass are
        // counted.
        CapturedDiagnostics diagnostics;
        service.setNow(clock.wallNow() + test.ahead);
        device.sync->kick(SyncReason::manual);
        device.settle();
        EXPECT_NEAR(device.store->clockOffset, test.expected, 2);
        EXPECT_NEAR(*device.defaults.number("clockOffset"), test.expected, 2);
        EXPECT_EQ(diagnostics.lines().size(), test.reported ? 1u : 0u);
        // Set back before the next round, whose device would otherwise meet the old difference in
        // its launch pass.
        service.setNow(clock.wallNow());
        devices.clear();
    }
}

} // namespace
} // namespace norvalle
