// The model's side of the cloud sync: starting the driver and the reporter, the
// callbacks it installs, the card labels and the toast for shared completions.
#include "core/records/RecordEdits.hpp"
#include "core/records/Tombstone.hpp"
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Runs the model against a sync driver that only records: a test makes the model, calls the
// callbacks the model left in syncChanges, and checks the state, labels, toast or session that
// result. What the model reads while starting, such as the phase or leftTheVault, has to be set in
// syncChanges before makeModel. The log outlives a model, so its counts add up when a test makes a
// second one. The book in the temporary folder stays too, so a second model loads what the first
// stored.
class AppModelCloud : public AppModelFixture {
public:
    // Goes through commit, so the record carries the commit's stamp and device and the driver's
    // change count rises by one. A thing already stored under the same id is replaced.
    void putThing(const Tracker& tracker) {
        model->commit([&](GlobalState& state, const std::string& stamp, const std::string& device) {
            state.trackers.insert_or_assign(tracker.id, Stamped<Tracker>(tracker, stamp, device));
        });
    }

    // The id comes from the day alone: "2025-03-12" gives "done-2025-03-12", so completions used
    // together need different days. All share one recordedAt.
    static ShareCompletion completion(const char* thingId, const char* day, const char* doneBy) {
        ShareCompletion done;
        done.id = std::string("done-") + day;
        done.thingId = thingId;
        done.day = CalendarDate::parse(day);
        done.doneBy = doneBy;
        done.recordedAt = "2025-03-14T08:00:00.000Z";
        return done;
    }

    // No toast reads as an empty string, so a case can compare the text without first checking
    // that a toast exists.
    std::string toastMessage() const { return model->toast() ? model->toast()->message : ""; }
};

TEST_F(AppModelCloud, StartingStartsTheDriverAndTheReporterOnceWithTheCallbacks) {
    // Set before the start, because the account is read then only when signed in.
    syncChanges.phase = SyncPhase::on;
    makeModel();
    EXPECT_EQ(syncChanges.starts, 1);
    EXPECT_EQ(syncChanges.presenceStarts, 1);
    EXPECT_EQ(syncChanges.accountRefreshes, 1) << "signed in: the account is read";
    // The lines below call several of these, so the test stops here if one was not installed.
    ASSERT_TRUE(syncChanges.currentState && syncChanges.isStateEmpty && syncChanges.currentDay &&
                syncChanges.shareLabels && syncChanges.onShareNews && syncChanges.onDevices &&
                syncChanges.onJoined && syncChanges.receive && syncChanges.putBack);

    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    EXPECT_EQ(*syncChanges.currentState().get(), model->state());
    EXPECT_FALSE(syncChanges.isStateEmpty());
    EXPECT_EQ(syncChanges.changes, 1);
    // The override changes the day the driver is given while the fixture's clock stays on 14 March
    // 2025.
    model->setTodayOverride(CalendarDate::parse("2024-02-29"));
    EXPECT_EQ(syncChanges.currentDay(), CalendarDate::parse("2024-02-29"));

    // A pass's merged state becomes the model's.
    auto merged = model->state();
    // This stamp is later than the clock's 09:26:53.120Z, which makes "Bea" newer than the "Ada"
    // stored above.
    setSetting(merged, "share.name", "Bea", "2025-03-14T09:30:00.000Z", "mac-other");
    syncChanges.receive(merged);
    EXPECT_EQ(model->state().settings.at("share.name").value, "Bea");
}

TEST_F(AppModelCloud, ABookThatDoesNotOpenStartsNoSync) {
    // A folder in the place of the database file makes opening the book fail.
    std::filesystem::create_directories(folder / "book.sqlite");
    DiagnosticLines diagnostics;
    makeModel();
    EXPECT_EQ(syncChanges.starts, 0);
    EXPECT_EQ(syncChanges.presenceStarts, 0);
    // The folder is empty, so a plain remove is enough to clear the path for the next attempt.
    std::filesystem::remove(folder / "book.sqlite");
    // The same model now does the start that the failed load held back, taking both counts from 0
    // to 1.
    model->reopenBook();
    EXPECT_EQ(syncChanges.starts, 1);
    EXPECT_EQ(syncChanges.presenceStarts, 1);
    EXPECT_EQ(syncChanges.accountRefreshes, 0) << "signed out: no account read";
}

TEST_F(AppModelCloud, CardsAreLabelledOnlyWhileTheUserHasAShareName) {
    makeModel();
    Tracker forAna = ActionFixture::thing("t-ana", "Dentist", Schedule::once());
    forAna.contactId = "c-ana";
    putThing(forAna);
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        putContact(state, Contact{"c-ana", "Ana", "Lima", std::nullopt, std::nullopt}, stamp,
                   device);
    });
    // The thing and its contact are both stored by now, so the missing share name alone leaves the
    // card without labels.
    EXPECT_FALSE(syncChanges.shareLabels()(forAna));

    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    // The labels follow the state at the time of the call: the name stored just above already
    // counts. The contact appears by first name, "Ana" and not "Ana Lima".
    EXPECT_EQ(syncChanges.shareLabels()(forAna), (ShareCardLabels{"Ana", "Ada"}));
    // This thing is never stored, so its labels come from the tracker passed in. Having no
    // contact, it gets only the user's own name.
    const Tracker mine = ActionFixture::thing("t-mine", "Plants", Schedule::once());
    EXPECT_EQ(syncChanges.shareLabels()(mine), (ShareCardLabels{std::nullopt, "Ada"}));
}

TEST_F(AppModelCloud, AContactWithOnlyAFamilyNameIsCalledByItOnCardsAndForWhomLines) {
    makeModel();
    Tracker forDupont = ActionFixture::thing("t-dupont", "Dentist", Schedule::once());
    forDupont.contactId = "c-dupont";
    putThing(forDupont);
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        // The empty first name is what makes both the line and the card fall back to "Dupont".
        putContact(state, Contact{"c-dupont", "", "Dupont", std::nullopt, std::nullopt}, stamp,
                   device);
        setSetting(state, "share.name", "Ada", stamp, device);
    });
    EXPECT_EQ(model->forWhomName(forDupont), "Dupont");
    EXPECT_EQ(syncChanges.shareLabels()(forDupont), (ShareCardLabels{"Dupont", "Ada"}));
}

TEST_F(AppModelCloud, SharedCompletionsAnnounceTheLastOne) {
    makeModel();
    putThing(ActionFixture::thing("t-1", "Water the plants", Schedule::once()));
    syncChanges.onShareNews({});
    EXPECT_EQ(toastMessage(), "");
    // The completion names a thing the state does not hold, so there is no title to announce and
    // no toast appears.
    syncChanges.onShareNews({completion("t-unknown", "2025-03-13", "Ana")});
    EXPECT_EQ(toastMessage(), "");
    // Two completions give one toast: Ana's of 13 March, last in the list, is announced and Roy's
    // of 12 March is not.
    syncChanges.onShareNews(
        {completion("t-1", "2025-03-12", "Roy"), completion("t-1", "2025-03-13", "Ana")});
    EXPECT_EQ(toastMessage(), "Ana did “Water the plants” on March 13.");
}

TEST_F(AppModelCloud, ASignInLinkOpensTheBackupTabAndTheWizardUnlessTheDeviceSyncs) {
    // The expected code is the one the session holds afterwards: "abcd-efgh" is kept as
    // "ABCDEFGH", upper case and without the dash, while a syncing device opens the settings but
    // keeps no code.
    struct Case {
        const char* name;
        const char* url;
        SyncPhase phase;
        bool settings;
        bool wizard;
        std::optional<std::string> code;
    } cases[] = {
        {"not a sign-in link", "https://example.org/?code=ABCDEFGH", SyncPhase::off, false, false,
         std::nullopt},
        {"a code that does not read", "norvalle://signin?code=ABC", SyncPhase::off, false, false,
         std::nullopt},
        {"off: the wizard takes the code", "norvalle://signin?code=abcd-efgh", SyncPhase::off, true,
         true, "ABCDEFGH"},
        {"on: the code is dropped", "norvalle://signin?code=ABCDEFGH", SyncPhase::on, true, false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        syncChanges.phase = c.phase;
        // A new model for each case gives a new session, so requests and codes from the case
        // before do not carry over.
        makeModel();
        model->openURL(c.url);
        EXPECT_EQ(model->session().isSettingsRequested(), c.settings);
        // The tab matters only if the link asked for the settings; a refused link makes no promise
        // about it.
        if (c.settings) {
            EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
        }
        EXPECT_EQ(model->session().isBackupWizardPresented(), c.wizard);
        EXPECT_EQ(model->session().signinCode(), c.code);
    }
    model->session().setIsBackupWizardPresented(true);
    model->session().setSigninCode("ABCDEFGH");
    model->session().setIsBackupWizardPresented(false);
    EXPECT_EQ(model->session().signinCode(), std::nullopt) << "closing the wizard drops the code";
}

TEST_F(AppModelCloud, LeavingTheVaultDeletesTheRecoveryRemindersThatStillRun) {
    makeModel();
    const auto once = [](const char* id, const char* title) {
        return ActionFixture::thing(id, title, Schedule::once());
    };
    // Shares its title with a reminder that is deleted, so only its paused state keeps it.
    Tracker paused = once("t-paused", "Reconnect to the backup");
    paused.state = TrackerState::paused;
    putThing(once("t-reconnect", "Reconnect to the backup"));
    putThing(once("t-check", "Check the Norvalle backup"));
    putThing(once("t-ended", "Reconnect to the backup"));
    putThing(paused);
    putThing(once("t-other", "Reconnect the printer"));
    // One completion ends a thing scheduled once. The check below makes sure of that, since the
    // case relies on this reminder no longer running.
    model->commit([](GlobalState& state, const std::string& stamp, const std::string& device) {
        setOccurrences(state, "t-ended", {ActionFixture::doneOn("o-1", "2025-03-01")}, stamp,
                       device);
    });
    ASSERT_EQ(model->listing()->entry("t-ended")->cycle().status, Status::ended);
    const auto thingIds = [this] {
        std::vector<std::string> ids;
        for (const auto& [id, record] : model->state().trackers)
            ids.push_back(id);
        return ids;
    };
    const std::vector<std::string> all = thingIds();

    // A start over the same book without leftTheVault set must leave every thing in place,
    // matching titles included.
    makeModel();
    EXPECT_EQ(thingIds(), all) << "the vault was not left";

    syncChanges.leftTheVault = true;
    // The commits above are already in the count, so only the difference tells what the next start
    // does.
    const int changes = syncChanges.changes;
    makeModel();
    // Only the two running reminders go. The ended and paused ones stay despite their titles, and
    // so does the printer, whose title merely begins alike.
    EXPECT_EQ(thingIds(), (std::vector<std::string>{"t-ended", "t-other", "t-paused"}));
    EXPECT_TRUE(model->state().tombstones.contains(Tombstone::key("trackers", "t-reconnect")));
    EXPECT_TRUE(model->state().tombstones.contains(Tombstone::key("trackers", "t-check")));
    EXPECT_EQ(syncChanges.changes - changes, 2) << "one commit per thing";
    EXPECT_FALSE(model->toast());
}

TEST_F(AppModelCloud, TheRingingDeviceIsToldWhenTheAccountsDevicesOrTheChoiceChange) {
    syncChanges.phase = SyncPhase::on;
    makeModel();
    // The counters are connected to the current model, so they are taken after makeModel and would
    // hear nothing from a later one.
    int& others = count(&AppModel::hasOtherDevicesChanged);
    int& ringing = count(&AppModel::reminderDeviceIdChanged);
    const std::string thisDevice = CommitFixture::deviceId;
    EXPECT_FALSE(model->hasOtherDevices());
    EXPECT_EQ(model->reminderDeviceId(), thisDevice);

    // The Mac was added a month before the phone, so the phone being chosen below shows that the
    // kind of device goes before age.
    syncChanges.devices = {
        {thisDevice, "Mac", "macos", "2024-01-01T00:00:00.000Z", std::nullopt, true},
        {"ios-1", "Phone", "ios", "2024-02-01T00:00:00.000Z", std::nullopt, false}};
    syncChanges.onDevices();
    EXPECT_TRUE(model->hasOtherDevices());
    EXPECT_EQ(model->reminderDeviceId(), "ios-1") << "the oldest phone rings";
    EXPECT_EQ(others, 1);
    EXPECT_EQ(ringing, 1);

    model->setReminderDevice(thisDevice);
    model->setReminderDevice(thisDevice);
    EXPECT_EQ(model->reminderDeviceId(), thisDevice);
    EXPECT_EQ(ringing, 2) << "the same choice again is not told";

    // Changed through the driver rather than in the log, so that the running model is told of the
    // new phase.
    syncChanges.driver->setPhase(SyncPhase::off);
    EXPECT_FALSE(model->hasOtherDevices()) << "the list counts only while syncing";
    EXPECT_EQ(others, 2);
    EXPECT_EQ(ringing, 2) << "this device rang before and rings now";
}

} // namespace
} // namespace norvalle
