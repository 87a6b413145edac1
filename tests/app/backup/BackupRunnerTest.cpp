// The backup's operations on a whole model against the test service: removing the
// other device, answering a mass deletion, turning the backup off and erasing.
#include "tests/app/backup/BackupFixture.hpp"
#include "tests/support/journal/MemoryJournal.hpp"

namespace norvalle {
namespace {

using std::chrono::seconds;

// Every test starts with two devices on one account, both holding the things "a" and "b" and with
// nothing left to send.
class BackupRunnerTest : public BackupFixture {
public:
    void SetUp() override {
        BackupFixture::SetUp();
        joinBoth(first, second);
        // Put on the first device only after both have joined, so the second can have them only
        // through the account: thirty seconds let the first send them, and coming back makes the
        // second fetch them.
        putThings(first.model(), {"a", "b"});
        run(seconds(30));
        comeBackTo(second);
        ASSERT_EQ(second.model().state().trackers.size(), 2u);
    }
};

TEST_F(BackupRunnerTest, RemovingTheOtherDeviceDropsItsRowAndDisconnectsIt) {
    const AccountDevice other = secondAsListed();
    runner->removeDevice(other);
    ASSERT_TRUE(waitUntil([&] { return first.sync().devices()->size() == 1; }));
    EXPECT_TRUE(first.sync().devices()->front().current);
    EXPECT_EQ(runner->accountRefusal(), std::nullopt);

    // The removed device is not told directly. A local change and thirty seconds give it a pass of
    // its own, in which it learns that it was removed.
    putThings(second.model(), {"c"});
    run(seconds(30));
    EXPECT_EQ(second.sync().stop(), SyncStop::deviceRemoved);
    ASSERT_TRUE(second.model().cloud().shownNotice().has_value());
    EXPECT_EQ(second.model().cloud().shownNotice()->kind, SyncNotice::Kind::disconnected);
}

TEST_F(BackupRunnerTest, ARefusedRemovalIsShownUntilTheNextRemovalIsConfirmed) {
    const AccountDevice other = secondAsListed();
    // The fault is spent on the first removal, which is why the second one below succeeds without
    // clearFaults.
    service.addFault({.path = "devices/*", .status = 503, .code = CloudError::networkCode});
    runner->removeDevice(other);
    ASSERT_TRUE(waitUntil([&] { return runner->accountRefusal().has_value(); }));
    EXPECT_EQ(runner->accountRefusal()->code(), CloudError::networkCode);
    EXPECT_EQ(first.sync().devices()->size(), 2u) << "the device stays listed";
    run(seconds(60));
    EXPECT_TRUE(runner->accountRefusal().has_value()) << "passes leave the refusal shown";

    runner->removeDevice(other);
    // Checked without waiting: removeDevice must clear the old refusal before any answer comes, or
    // it would stay on screen beside the new attempt.
    EXPECT_EQ(runner->accountRefusal(), std::nullopt) << "cleared when confirmed";
    ASSERT_TRUE(waitUntil([&] { return first.sync().devices()->size() == 1; }));
    settleAll();
    EXPECT_EQ(runner->accountRefusal(), std::nullopt);
}

TEST_F(BackupRunnerTest, DisablingOfflineSignsOutAndKeepsTheBookAndTheAddress) {
    goOffline(first);
    runner->disable();
    waitForSignOut();
    // Leaving by choice is not a stop, so no reason is recorded even though the service could not
    // be reached.
    EXPECT_EQ(first.sync().stop(), std::nullopt);
    EXPECT_EQ(first.sync().saved().email, email);
    EXPECT_EQ(first.model().state().trackers.size(), 2u);
    EXPECT_GT(linesOnDisk(first), 0);
}

TEST_F(BackupRunnerTest, ASafeEraseEmptiesTheBookAndForgetsTheAddressOnlyHere) {
    // prepareErase only checks whether everything was sent and raises the alert that fits. Erasing
    // takes a second call, eraseSafely or eraseNow.
    ASSERT_EQ(nextAlert([&] { runner->prepareErase(); }), BackupRunner::Alert::safeErase);
    EXPECT_EQ(first.sync().phase(), SyncPhase::on) << "the check leaves nothing";

    runner->eraseSafely();
    ASSERT_TRUE(waitUntil([&] { return first.model().state().trackers.empty(); }));
    settleAll();
    EXPECT_EQ(first.sync().phase(), SyncPhase::off);
    EXPECT_EQ(first.sync().stop(), std::nullopt);
    EXPECT_EQ(first.sync().saved().email, std::nullopt);
    EXPECT_EQ(linesOnDisk(first), 0);
    EXPECT_FALSE(runner->eraseFailed());

    // The device has to leave before its book is emptied. In the other order the two missing
    // things could go out as deletions and be lost on the second device too.
    EXPECT_EQ(accountState().trackers.size(), 2u) << "the emptied book was never sent";
    comeBackTo(second);
    EXPECT_EQ(second.model().state().trackers.size(), 2u);
    EXPECT_EQ(second.sync().phase(), SyncPhase::on);
}

TEST_F(BackupRunnerTest, WhatWasNotSentLeadsToTheEraseAlert) {
    struct Case {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"an unsent change while offline",
         [&] {
             goOffline(first);
             putThings(first.model(), {"unsent"});
         }},
        // Last: the account stays ahead of this program.
        {"the journal needs a newer program",
         [&] {
             // A third device, mac-0000bbbb, signs in to the same account and appends a document
             // that this program is too old for. From then on the first device needs an update and
             // cannot send its own change.
             GlobalState newer;
             putSetting(newer, "future", "x", "2025-03-14T09:00:00.000Z", "mac-0000bbbb");
             service.client(service.signIn(email, "mac-0000bbbb"))
                 .appendJournal(testing::document(newer, 2));
             putThings(first.model(), {"unsent"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        EXPECT_EQ(nextAlert([&] { runner->prepareErase(); }), BackupRunner::Alert::erase);
        // Compares pointers, not text, which works because c refers to an element of cases. Only
        // the second case may report an update.
        EXPECT_EQ(first.sync().needsUpdate(), c.name == cases[1].name);
        EXPECT_EQ(first.sync().phase(), SyncPhase::on) << "nothing left or erased";
        EXPECT_FALSE(first.model().state().trackers.empty());
        // The cases share one model, so the first one's change must go out now that the network is
        // back; otherwise the second would start with something unsent and prove nothing.
        service.clearFaults();
        first.network.report(true);
        settleAll();
    }
}

TEST_F(BackupRunnerTest, AChangeDuringTheSafeAlertIsSentOrLeadsToTheEraseAlert) {
    // At this point all is sent, so the safe alert is right. The change that follows makes it out
    // of date while it is open.
    ASSERT_EQ(nextAlert([&] { runner->prepareErase(); }), BackupRunner::Alert::safeErase);
    putThings(first.model(), {"late"});
    // With times at -1 the fault holds until clearFaults, so no retry can send "late" and
    // eraseSafely, which checks again, has to fall back to the stronger alert.
    service.addFault({.path = "journal*", .times = -1, .status = 503, .code = "unavailable"});
    EXPECT_EQ(nextAlert([&] { runner->eraseSafely(); }), BackupRunner::Alert::erase);
    EXPECT_EQ(first.sync().phase(), SyncPhase::on);
    EXPECT_TRUE(first.model().state().trackers.contains("late"));

    // eraseNow skips the check and gives up what was not sent, so it goes through with the journal
    // still refusing.
    runner->eraseNow();
    ASSERT_TRUE(waitUntil([&] { return first.model().state().trackers.empty(); }));
    settleAll();
    EXPECT_EQ(first.sync().phase(), SyncPhase::off);
    EXPECT_EQ(first.sync().saved().email, std::nullopt);
    service.clearFaults();
    EXPECT_FALSE(accountState().trackers.contains("late")) << "lost, as the alert said";
    EXPECT_EQ(accountState().trackers.size(), 2u);
}

// The trigger makes SQLite abort any delete from the line table, so leaving the account works and
// emptying the book does not. Both things must then still be in the model and on disk, with the
// failure reported.
TEST_F(BackupRunnerTest, ABookThatCannotBeEmptiedIsReportedAfterLeaving) {
    SQLiteProbe(first.temp / "Norvalle" / "book.sqlite")
        .run("CREATE TRIGGER kept BEFORE DELETE ON line BEGIN SELECT RAISE(ABORT, 'kept'); END");
    runner->eraseNow();
    ASSERT_TRUE(waitUntil([&] { return runner->eraseFailed(); }));
    EXPECT_EQ(first.sync().phase(), SyncPhase::off) << "the device left first";
    EXPECT_EQ(first.model().state().trackers.size(), 2u) << "the model shows what the book holds";
    EXPECT_GT(linesOnDisk(first), 0);
}

} // namespace
} // namespace norvalle
