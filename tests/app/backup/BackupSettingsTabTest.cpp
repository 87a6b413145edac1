// The backup tab over a driver whose state the test sets: what each state shows, the
// tab's size in the settings window, the status line's redraws, the alerts and links.
#include "app/backup/BackupStatus.hpp"
#include "app/backup/DeviceRow.hpp"
#include "app/backup/MassDeletionQuestion.hpp"
#include "app/backup/SymbolTextRow.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"
#include "app/shell/SettingsTabFrame.hpp"
#include "app/shell/SettingsWindow.hpp"
#include "tests/app/backup/BackupViewFixture.hpp"
#include "tests/app/backup/UrlCatcher.hpp"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace norvalle {
namespace {

using namespace std::chrono;

class BackupSettingsTabTest : public BackupViewFixture {
public:
    ViewEnvironment environment = backupEnvironment();
};

// Shown once the tab is: neither it nor a row around it is hidden.
bool shown(const QWidget* widget) {
    // A null widget counts as not shown, so a part the tab never made and one it hides are tested
    // alike.
    return widget && widget->isVisibleTo(widget->window());
}

// A key pressed on the alert, as the keyboard sends it.
void press(QMessageBox* alert, Qt::Key key) {
    // sendEvent delivers at once and does not take the event over, so both can live on the stack.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(alert, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(alert, &up);
}

// The height follows from what is shown: 260 when off, 50 more for the stopped banner (310), 560
// when on, and 100 more for the held deletion's question (660). All four stops show the banner,
// but a deleted account offers activation where the other three offer to reconnect.
TEST_F(BackupSettingsTabTest, EachDriverStateShowsItsSectionsButtonAndHeight) {
    struct Case {
        const char* name;
        SyncPhase phase;
        std::optional<SyncStop> stop;
        bool held;
        const char* button; // none while on
        int height;
    } cases[] = {
        {"off", SyncPhase::off, std::nullopt, false, "backup.activate", 260},
        {"account deleted", SyncPhase::off, SyncStop::accountDeleted, false, "backup.activate",
         310},
        {"signed out", SyncPhase::off, SyncStop::signedOut, false, "backup.reconnect", 310},
        {"device removed", SyncPhase::off, SyncStop::deviceRemoved, false, "backup.reconnect", 310},
        {"new device", SyncPhase::off, SyncStop::newDevice, false, "backup.reconnect", 310},
        {"on", SyncPhase::on, std::nullopt, false, nullptr, 560},
        {"on and held", SyncPhase::on, std::nullopt, true, nullptr, 660},
    };
    // One tab goes through all the cases, so each also tests the change from the state before it,
    // such as the banner going away once the phase is on.
    const auto tab = makeTab(environment);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in every round, so that a held deletion cannot pass from one case to the next.
        syncChanges.massDeletion.reset();
        if (c.held)
            holdDeletion();
        driver().setStop(c.stop);
        driver().setPhase(c.phase);
        // The tab must have taken in the driver's changes before its size and sections are read.
        settle();
        EXPECT_EQ(tab->sizeHint(), QSize(520, c.height));
        EXPECT_EQ(shown(tab->statusSection()), c.phase == SyncPhase::on);
        EXPECT_EQ(shown(tab->accountSection()), c.phase == SyncPhase::on);
        EXPECT_EQ(shown(tab->activateButton()), c.button != nullptr);
        if (c.button) {
            EXPECT_EQ(tab->activateButton()->text(), environment.text(c.button));
        }
        EXPECT_EQ(shown(tab->stoppedBanner()), c.phase == SyncPhase::off && c.stop);
        if (c.stop && c.phase == SyncPhase::off) {
            EXPECT_EQ(tab->stoppedBanner()->symbolName(), "exclamationmark.circle");
        }
        EXPECT_EQ(tab->question() != nullptr, c.held);
    }
}

TEST_F(BackupSettingsTabTest, TheWindowFramesTheTabAgainWhenItsStateChangesItsHeight) {
    SettingsWindow::Tabs tabs;
    BackupSettingsTab* tab = nullptr;
    // The window calls this to build the tab as its own child. The pointer kept here is null until
    // then, so it is read only after the window has been shown and settled.
    tabs[5] = [&](QWidget* parent) {
        tab = new BackupSettingsTab({*model, *runner, clock, backupLimits(), {}}, environment,
                                    parent);
        return tab;
    };
    SettingsWindow window(*model, environment, tabs);
    window.show();
    settle();
    // Works out the expected height from the real screens, so the test also holds on a screen too
    // low for the ideal height.
    const auto framed = [&] {
        return settingsTabHeight(tab->idealHeight(), visibleScreenHeights());
    };
    EXPECT_EQ(tab->height(), framed());
    EXPECT_EQ(tab->height(), std::min(260, *maxSettingsHeight(visibleScreenHeights())));

    // Nothing tells the window to resize. The tab's new ideal height has to reach it by itself,
    // here from 260 to 310 where the screen allows.
    driver().setStop(SyncStop::signedOut);
    settle();
    EXPECT_EQ(tab->height(), std::min(310, *maxSettingsHeight(visibleScreenHeights())));
    turnOn();
    holdDeletion();
    settle();
    EXPECT_EQ(tab->height(), framed());
    // On a 500-point screen 660 is cut to 410, which is 90 less than the screen. Adding a
    // 900-point screen does not raise that.
    EXPECT_EQ(settingsTabHeight(660, {500}), 410) << "a 500-point screen";
    EXPECT_EQ(settingsTabHeight(660, {900, 500}), 410) << "the smaller screen counts";
}

TEST_F(BackupSettingsTabTest, TheStatusLineIsDrawnAgainEveryThirtySeconds) {
    // The last success at 09:59:01.5, the line made at 10:00:00.
    clock.setWall(sys_days(2025y / May / 15) + hours(10));
    SavedAccount saved;
    saved.lastSuccess = sys_days(2025y / May / 15) + hours(9) + minutes(59) + milliseconds(1500);
    driver().setSaved(saved);
    driver().setPhase(SyncPhase::on);
    // Made after the clock and the account are set: its thirty seconds count from here, and its
    // first text must already be right.
    BackupStatus status(*model, clock, environment);
    EXPECT_EQ(status.detail(), environment.text("backup.status.justNow"));
    EXPECT_EQ(status.title(), environment.text("backup.status.title"));
    EXPECT_EQ(status.symbolName(), "checkmark.circle.fill");

    // At 10:00:29 the success is 87.5 seconds old, over a minute, yet the line still says "just
    // now": the text changes with the redraw, not with the age. One second later the redraw comes
    // and 88.5 seconds read as 1 minute.
    clock.advance(seconds(29));
    settle();
    EXPECT_EQ(status.detail(), environment.text("backup.status.justNow"));
    clock.advance(seconds(1));
    settle();
    EXPECT_EQ(status.detail().toStdString(), "Backed up 1 minute ago.");
    BackupStatus french(*model, clock, backupEnvironment("fr"));
    // At 10:01:00 the age is 118.5 seconds, still 1 minute: minutes are rounded down.
    clock.advance(seconds(30));
    settle();
    EXPECT_EQ(french.detail().toStdString(), "Sauvegardé il y a 1 minute.");

    // The clock does not move here, so the new title must come from the driver's change and not
    // from the next thirty-second redraw.
    holdDeletion();
    settle();
    EXPECT_EQ(status.title(), environment.text("backup.status.pausedTitle")) << "at once";
    EXPECT_EQ(status.symbolName(), "pause.circle.fill");
    EXPECT_EQ(status.accessibleName(), status.title());
    EXPECT_EQ(status.accessibleDescription(), status.detail());

    EXPECT_FALSE(shown(status.updateWarning()));
    // The value is set before the signal is sent, because whoever receives the signal reads the
    // value then.
    syncChanges.needsUpdate = true;
    emit driver().needsUpdateChanged();
    settle();
    EXPECT_TRUE(shown(status.updateWarning()));
    EXPECT_EQ(status.updateWarning()->text(), environment.text("backup.status.update"));
    // The menu text loses its mnemonic mark first; with the mark left in, the search could miss
    // the command's name in the warning and pass for the wrong reason.
    EXPECT_FALSE(status.updateWarning()->text().contains(
        withoutMnemonic(environment.text("menu.checkForUpdates"))));
}

TEST_F(BackupSettingsTabTest, TheScheduledDeletionShowsItsDayOrNothing) {
    turnOn();
    const auto tab = makeTab(environment);
    // The time is 23:30 UTC on 15 May but the line says 16 May, so the day shown is the local one,
    // in a time zone ahead of UTC. Fractions of a second may be present or absent. The unreadable
    // value comes last, so the line has to disappear after having been shown.
    const std::pair<const char*, bool> cases[] = {
        {"2025-05-15T23:30:00.250Z", true},
        {"2025-05-15T23:30:00Z", true},
        {"soon", false},
    };
    for (const auto& [text, readable] : cases) {
        // Starts from the current account, so only the deletion date differs between cases.
        SavedAccount saved = syncChanges.saved;
        saved.deletionScheduledAt = text;
        driver().setSaved(saved);
        settle();
        EXPECT_EQ(shown(tab->scheduledDeletion()), readable) << text;
        if (readable) {
            EXPECT_EQ(tab->scheduledDeletion()->text().toStdString(),
                      "Your account will be deleted on Friday, May 16.");
        }
    }
}

TEST_F(BackupSettingsTabTest, RowsShowDevicesAsTheyStandAndOnlyOthersCanBeRemoved) {
    turnOn();
    SavedAccount saved = syncChanges.saved;
    // Added after the two devices that turnOn gives, so these become rows 2 and 3. The first has
    // markup in its name; the second has a platform in capitals and a date that cannot be read.
    saved.devices->push_back(
        {"mac", "<b>Léa</b> & co", "mac", "2025-01-03T00:00:00Z", std::nullopt, false});
    saved.devices->push_back({"old", "Old phone", "IOS", "2025-01-03T00:00:00Z", "garbage", false});
    driver().setSaved(saved);
    const auto tab = makeTab(environment);
    settle();
    EXPECT_EQ(tab->accountLine(), "ada@example.org");
    const auto rows = tab->deviceRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->removeButton(), nullptr) << "this device";
    EXPECT_EQ(rows[0]->detail(), environment.text("backup.devices.thisDevice"));
    EXPECT_EQ(rows[1]->symbolName(), "iphone");
    EXPECT_NE(rows[1]->removeButton(), nullptr);
    EXPECT_EQ(rows[2]->symbolName(), "laptopcomputer");
    EXPECT_EQ(rows[2]->name(), "<b>Léa</b> & co");
    // Left to guess, a QLabel would take this name for rich text and show it in bold without its
    // tags. Plain text on every label with content keeps the name as typed.
    for (auto* label : rows[2]->findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    // The platform is matched by exact case: "IOS" is not taken for a phone and gets the laptop
    // symbol.
    EXPECT_EQ(rows[3]->symbolName(), "laptopcomputer") << "IOS";
    // An unreadable last date reads as never, and is neither an error nor an empty line.
    EXPECT_EQ(rows[3]->detail(), environment.text("backup.devices.never"));

    // A new reading of the list keeps the rows of the devices still listed.
    DeviceRow* phone = rows[1];
    // Index 2 is the "mac" device, so "old" moves up a row while "phone" stays at index 1. The
    // check below compares pointers: the very same row object must survive.
    saved.devices->erase(saved.devices->begin() + 2);
    driver().setSaved(saved);
    settle();
    ASSERT_EQ(tab->deviceRows().size(), 3u);
    EXPECT_EQ(tab->deviceRows()[1], phone);

    // The removal is confirmed in an alert whose title names the device as it stands.
    tab->deviceRows()[1]->removeButton()->click();
    QMessageBox* alert = tab->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objectName(), "deviceRemovalAlert");
    EXPECT_EQ(alert->text(), "Remove “Ada's phone”?");
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    press(alert, Qt::Key_Return);
    settle();
    EXPECT_EQ(tab->openAlert(), nullptr) << "Return cancels";
    EXPECT_TRUE(syncChanges.requests.empty());

    tab->deviceRows()[1]->removeButton()->click();
    // The confirming button is found by its text, since the alert's default button is the one that
    // cancels.
    for (QAbstractButton* button : tab->openAlert()->buttons())
        if (button->text() == environment.text("backup.devices.removeConfirm"))
            button->click();
    settle();
    // Exactly one request in all, so the earlier alert closed with Return sent nothing even late.
    EXPECT_EQ(syncChanges.requests, (std::vector<std::string>{"removeDevice phone"}));
}

TEST_F(BackupSettingsTabTest, EveryAlertCancelsOnReturnAndEscape) {
    turnOn();
    const auto tab = makeTab(environment);
    tab->show();
    settle();
    // The disable and removal alerts are opened by their buttons. The two erase alerts come from
    // the runner's signal, sent here directly so that its check on unsent changes need not run.
    struct Case {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"disable", [&] { tab->disableButton()->click(); }},
        {"safe erase", [&] { emit runner->alertDue(BackupRunner::Alert::safeErase); }},
        {"erase", [&] { emit runner->alertDue(BackupRunner::Alert::erase); }},
        {"device removal", [&] { tab->deviceRows()[1]->removeButton()->click(); }},
    };
    for (const Case& c : cases)
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(c.name);
            c.open();
            // A QPointer becomes null when its object is deleted, so the check after settle proves
            // that the alert is gone and not merely hidden.
            QPointer<QMessageBox> alert = tab->openAlert();
            ASSERT_TRUE(alert);
            // The default button answers Return and the escape button answers Escape; being the
            // same button, both keys cancel.
            EXPECT_EQ(alert->defaultButton(), alert->escapeButton());
            EXPECT_EQ(alert->textFormat(), Qt::PlainText);
            press(alert, key);
            settle();
            EXPECT_FALSE(alert) << "closed";
        }
    // A refresh of the device list is not something these alerts confirm, so it is taken out
    // before checking that nothing was started.
    std::erase(syncChanges.requests, "refreshDevices");
    EXPECT_TRUE(syncChanges.requests.empty()) << "nothing was started";
}

TEST_F(BackupSettingsTabTest, AnAnswerTheDriverDidNotActOnLeavesTheQuestionOpenAgain) {
    turnOn();
    holdDeletion();
    const auto tab = makeTab(environment);
    settle();
    ASSERT_NE(tab->question(), nullptr);
    EXPECT_EQ(tab->question()->message().toStdString(),
              "You are about to delete 3 things and 1 contact from the backup. Is that intended?");
    tab->question()->sendButton()->click();
    // Both buttons are off as soon as one is clicked, before the driver answers, so a second or
    // opposite answer cannot follow.
    EXPECT_FALSE(tab->question()->sendButton()->isEnabled());
    EXPECT_FALSE(tab->question()->putBackButton()->isEnabled());
    ASSERT_EQ(syncChanges.requests, (std::vector<std::string>{"answerMassDeletion send"}));

    // The driver answers without having acted: the deletion is still held.
    syncChanges.unanswered.front()(std::nullopt);
    settle();
    ASSERT_NE(tab->question(), nullptr);
    // The question is still there because the deletion is still held, and it must be usable again,
    // or the user could never answer it.
    EXPECT_TRUE(tab->question()->sendButton()->isEnabled());
    EXPECT_TRUE(tab->question()->putBackButton()->isEnabled());
}

TEST_F(BackupSettingsTabTest, ButtonsOpenTheWizardAndTheAccountSite) {
    const auto tab = makeTab(environment);
    settle();
    tab->activateButton()->click();
    EXPECT_TRUE(model->session().isBackupWizardPresented());

    turnOn();
    settle();
    UrlCatcher catcher;
    // Sends https links to the catcher, so the click opens no browser and the address can be read.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    tab->manageAccountButton()->click();
    // A tab given an empty address must open nothing when clicked, so the catcher still holds a
    // single address at the end.
    const auto invalid = makeTab(environment, QUrl());
    invalid->manageAccountButton()->click();
    // The handler applies to the whole process, so leaving it set would affect links opened by
    // later tests.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(catcher.urls, (std::vector<QUrl>{QUrl("https://account.norvalle.app/")}));
}

} // namespace
} // namespace norvalle
