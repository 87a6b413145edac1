// The backup tab on one of two models of an account against the test service: what
// its buttons and alerts start ends on the service, the book and the other model.
#include "app/backup/BackupSettingsTab.hpp"
#include "app/backup/DeviceRow.hpp"
#include "app/backup/MassDeletionQuestion.hpp"
#include "app/backup/SymbolTextRow.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "tests/app/backup/BackupFixture.hpp"
#include "tests/app/backup/BackupTexts.hpp"

#include <QAbstractButton>
#include <QPushButton>

namespace norvalle {
namespace {

using std::chrono::seconds;

// Each test starts with both models joined to one account and the tab showing over the first, so
// the second model serves as the other device whose state is compared at the end. The tab works
// through the fixture's runner, which it does not own.
class BackupTabOnTheService : public BackupFixture {
public:
    const Symbols symbols{NORVALLE_RESOURCE_DIR};
    ViewEnvironment environment{&textsIn("en"), nullptr, &symbols};
    std::unique_ptr<BackupSettingsTab> tab;

    void SetUp() override {
        BackupFixture::SetUp();
        joinBoth(first, second);
        tab = std::make_unique<BackupSettingsTab>(
            BackupSettingsTab::Parts{first.model(), *runner, clock, backupLimits(), {}},
            environment);
        tab->show();
        settleAll();
        // Waiting for both rows here lets a test call otherRow() at once and count from two.
        waitUntil([this] { return tab->deviceRows().size() == 2; });
    }

    // The tab goes while the model, runner and symbols it was built with still exist. A test that
    // has already reset it loses nothing, as resetting an empty pointer does nothing.
    void TearDown() override { tab.reset(); }

    // Presses the open alert's button with this text.
    void press(const char* key) {
        // The alert may open some turns after the click that asks for it, hence the wait. A fatal
        // failure in here ends only this helper, and the calling test runs on.
        ASSERT_TRUE(waitUntil([this] { return tab->openAlert() != nullptr; }));
        // Buttons are matched by their shown English text, so the key must belong to the alert
        // that is open now.
        for (QAbstractButton* button : tab->openAlert()->buttons())
            if (button->text() == environment.text(key)) {
                button->click();
                return;
            }
        FAIL() << "no button " << key;
    }

    // Only the row of another device has a remove button, so this returns null once this device is
    // the last one listed.
    DeviceRow* otherRow() {
        for (DeviceRow* row : tab->deviceRows())
            if (row->removeButton())
                return row;
        return nullptr;
    }

    // isHidden() reads the button's own flag, so the answer does not depend on whether its parents
    // are on screen.
    bool showsActivate() const { return !tab->activateButton()->isHidden(); }
};

TEST_F(BackupTabOnTheService, RemovingTheOtherDeviceAfterARefusalDropsItsRow) {
    ASSERT_NE(otherRow(), nullptr);
    // The fault meets the first removal only: the second one below goes through with no step to
    // lift it.
    service.addFault({.path = "devices/*", .status = 503, .code = CloudError::networkCode});
    otherRow()->removeButton()->click();
    press("backup.devices.removeConfirm");
    ASSERT_TRUE(waitUntil([this] { return !tab->refusal()->isHidden(); }));
    EXPECT_EQ(tab->refusal()->text(), environment.text("backup.error.network"));
    // A minute of the program's time passes to show that neither time nor a later pass clears the
    // message.
    run(seconds(60));
    EXPECT_FALSE(tab->refusal()->isHidden()) << "shown until the next removal";
    EXPECT_EQ(tab->deviceRows().size(), 2u);

    otherRow()->removeButton()->click();
    press("backup.devices.removeConfirm");
    // Checked without a wait: the old message must be gone when the confirming click returns, not
    // when the service answers.
    EXPECT_TRUE(tab->refusal()->isHidden());
    ASSERT_TRUE(waitUntil([this] { return tab->deviceRows().size() == 1; }));
    EXPECT_EQ(otherRow(), nullptr);

    // The removed device learns of its removal when it next has something to send, so it is given
    // a change and time for a pass.
    putThings(second.model(), {"late"});
    run(seconds(30));
    ASSERT_TRUE(second.model().cloud().shownNotice().has_value());
    EXPECT_EQ(second.model().cloud().shownNotice()->kind, SyncNotice::Kind::disconnected);
}

TEST_F(BackupTabOnTheService, AMassDeletionIsPutBackThenSent) {
    std::vector<std::string> ids;
    for (int n = 0; n < 30; ++n)
        ids.push_back("thing-" + std::to_string(n));
    putThings(first.model(), ids);
    // The 30 things must reach the account first, otherwise deleting 25 of them would take nothing
    // away there.
    run(seconds(30));
    // The pass that meets the deletion ends on its worker; the tab asks once it has.
    const auto deleteMost = [&] {
        for (int n = 0; n < 25; ++n)
            first.model().deleteThing(ids[n]);
        run(seconds(30));
        return waitUntil([this] { return tab->question() != nullptr; });
    };
    ASSERT_TRUE(deleteMost());
    EXPECT_EQ(tab->findChild<MassDeletionQuestion*>("massDeletion"), tab->question());
    // The tab asks for 660 while a deletion is held, against 560 with the backup on and no
    // question.
    EXPECT_EQ(tab->sizeHint().height(), 660);

    tab->question()->putBackButton()->click();
    EXPECT_FALSE(tab->question()->putBackButton()->isEnabled()) << "off while answering";
    EXPECT_FALSE(tab->question()->sendButton()->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return !runner->isAnswering(); }));
    settleAll();
    EXPECT_EQ(tab->question(), nullptr);
    EXPECT_EQ(first.model().state().trackers.size(), 30u);
    // Putting back restores all 30 on both sides, which also lets deleteMost() delete the same 25
    // ids a second time.
    EXPECT_EQ(accountState().trackers.size(), 30u);

    ASSERT_TRUE(deleteMost());
    EXPECT_TRUE(tab->question()->sendButton()->isEnabled()) << "on again for a new question";
    tab->question()->sendButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !runner->isAnswering(); }));
    settleAll();
    EXPECT_EQ(tab->question(), nullptr);
    // Sending lets the deletion through: 30 - 25 = 5 things remain on the account.
    EXPECT_EQ(accountState().trackers.size(), 5u);
}

TEST_F(BackupTabOnTheService, DisablingOfflineKeepsTheBookAndTheAddress) {
    putThings(first.model(), {"a"});
    goOffline(first);
    tab->disableButton()->click();
    press("backup.disable.confirm");
    ASSERT_TRUE(waitUntil([this] { return showsActivate(); }));
    settleAll();
    EXPECT_EQ(tab->activateButton()->text(), environment.text("backup.activate"));
    // Turning the backup off by choice is not a stop, so the banner for stops stays away.
    EXPECT_TRUE(tab->stoppedBanner()->isHidden());
    EXPECT_EQ(first.sync().saved().email, email);
    EXPECT_TRUE(first.model().state().trackers.contains("a"));
}

TEST_F(BackupTabOnTheService, ASafeEraseEmptiesThisBookAndKeepsTheOtherModels) {
    putThings(first.model(), {"a", "b"});
    run(seconds(30));
    comeBackTo(second);
    tab->disableButton()->click();
    press("backup.disable.erase");
    // The first alert may still be the open one when the click returns, so the wait goes by the
    // name of the alert that follows it.
    ASSERT_TRUE(waitUntil(
        [this] { return tab->openAlert() && tab->openAlert()->objectName() == "safeEraseAlert"; }));
    press("backup.eraseSafe.confirm");
    ASSERT_TRUE(waitUntil([this] { return first.model().state().trackers.empty(); }));
    settleAll();
    EXPECT_TRUE(showsActivate());
    EXPECT_TRUE(tab->eraseFailure()->isHidden());
    // The file is counted as well as the state in memory, since a book emptied only in memory
    // would come back at the next start.
    EXPECT_EQ(linesOnDisk(first), 0);
    // Erasing forgets the address, whereas plain disabling keeps it.
    EXPECT_EQ(first.sync().saved().email, std::nullopt);
    // Looking at the second model after the erase makes the count of 2 meaningful: had the erase
    // been sent as deletions, they would arrive here.
    comeBackTo(second);
    EXPECT_EQ(second.model().state().trackers.size(), 2u);
}

TEST_F(BackupTabOnTheService, ABookThatCannotBeEmptiedSaysSo) {
    putThings(first.model(), {"a"});
    goOffline(first);
    // The trigger makes SQLite abort each deletion of a line, so the erase fails in the database
    // itself. It must be in place before the erase is confirmed.
    SQLiteProbe(first.temp / "Norvalle" / "book.sqlite")
        .run("CREATE TRIGGER kept BEFORE DELETE ON line BEGIN SELECT RAISE(ABORT, 'kept'); END");
    tab->disableButton()->click();
    press("backup.disable.erase");
    ASSERT_TRUE(waitUntil(
        [this] { return tab->openAlert() && tab->openAlert()->objectName() == "eraseAlert"; }));
    // Offline, the thing has not reached the account, so the alert is the one that warns of unsent
    // changes, with its text escaped inside a rich-text paragraph.
    EXPECT_EQ(tab->openAlert()->informativeText(),
              "<p>" + environment.text("backup.erase.unsent").toHtmlEscaped() + "</p>");
    press("backup.erase.confirm");
    ASSERT_TRUE(waitUntil([this] { return !tab->eraseFailure()->isHidden(); }));
    EXPECT_EQ(tab->eraseFailure()->text(), environment.text("backup.erase.failed"));
    EXPECT_TRUE(first.model().state().trackers.contains("a"));
    // The backup is off although the erase failed: the two outcomes are separate, and the book
    // keeps its thing.
    EXPECT_TRUE(showsActivate());
}

TEST_F(BackupTabOnTheService, ClosingTheWindowDuringAStalledSafeEraseLetsItEnd) {
    putThings(first.model(), {"a"});
    run(seconds(30));
    tab->disableButton()->click();
    press("backup.disable.erase");
    ASSERT_TRUE(waitUntil(
        [this] { return tab->openAlert() && tab->openAlert()->objectName() == "safeEraseAlert"; }));
    // Added only once the alert is open, so that the stall falls on the requests of the erase and
    // not on earlier ones.
    service.addFault({.path = "journal*", .stall = std::chrono::milliseconds(1500)});
    press("backup.eraseSafe.confirm");
    // The tab is destroyed with the erase under way. The runner belongs to the fixture and lives
    // on, so the erase can still end and empty the book.
    tab.reset();
    ASSERT_TRUE(waitUntil([this] { return first.model().state().trackers.empty(); }, 10000));
    settleAll();
    EXPECT_EQ(first.sync().phase(), SyncPhase::off);
    EXPECT_EQ(linesOnDisk(first), 0);
}

} // namespace
} // namespace norvalle
