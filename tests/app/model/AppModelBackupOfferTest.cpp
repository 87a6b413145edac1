// The backup offer over the device's memory, the sync driver and the active things,
// the answer to it, and whether the user is new; each told when it changes.
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

class AppModelBackupOffer : public AppModelFixture {
public:
    void SetUp() override {
        AppModelFixture::SetUp();
        // At least two active things, then a wait of 7 days after the first decline and 30 after
        // the second. Set before a model is made, as each test makes its own.
        backupOffer = {2, {7, 30}};
    }

    // Putting an id that is already there replaces the thing.
    void putThing(const char* id, TrackerState state = TrackerState::active) {
        Tracker thing = ActionFixture::thing(id, "Water the plants", Schedule::once());
        thing.state = state;
        model->commit(
            [&](GlobalState& global, const std::string& stamp, const std::string& device) {
                global.trackers.insert_or_assign(thing.id, Stamped<Tracker>(thing, stamp, device));
            });
    }

    void removeThing(const char* id) {
        model->commit([&](GlobalState& global, const std::string& stamp,
                          const std::string& device) { deleteTracker(global, id, stamp, device); });
    }

    // Changes the model's day without touching the clock, so a wait of weeks can be stepped
    // through.
    void onDay(const char* day) { model->setTodayOverride(CalendarDate::parse(day)); }
    FakeSyncDriver& driver() { return *syncChanges.driver; }
};

TEST_F(AppModelBackupOffer, EachDeclineHidesTheCardForItsWaitAndTheLastOneForGood) {
    makeModel();
    putThing("t-1");
    putThing("t-2");
    // Counted from after the second thing, whose arrival already made the card show.
    int& told = count(&AppModel::backupOfferNextChanged);
    onDay("2025-03-01");
    ASSERT_TRUE(model->backupOfferNext());

    model->answerBackupOffer(false);
    EXPECT_FALSE(model->backupOfferNext());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(defaults.integer("backup.offerDeclines"), 1);
    EXPECT_EQ(defaults.string("backup.offerDeclinedOn"), "2025-03-01");
    EXPECT_FALSE(model->session().isSettingsRequested()) << "a decline opens nothing";

    // Six days after the decline of March 1, one short of the wait.
    onDay("2025-03-07");
    EXPECT_FALSE(model->backupOfferNext());
    onDay("2025-03-08");
    EXPECT_TRUE(model->backupOfferNext()) << "7 days after the first decline";
    EXPECT_EQ(told, 2);

    model->answerBackupOffer(false);
    // The second decline was on March 8, so this is day 29 and April 7 is day 30.
    onDay("2025-04-06");
    EXPECT_FALSE(model->backupOfferNext());
    onDay("2025-04-07");
    EXPECT_TRUE(model->backupOfferNext()) << "30 days after the second decline";

    model->answerBackupOffer(false);
    EXPECT_TRUE(model->isBackupOfferAnswered()) << "the third decline is final";
    EXPECT_EQ(defaults.boolean("backup.offerAnswered"), true);
    // There are two waits, so the third decline has none left to start. It sets the answered mark
    // instead, and the count stays at 2.
    EXPECT_EQ(model->backupOfferDeclines(), 2);
    onDay("2026-01-01");
    EXPECT_FALSE(model->backupOfferNext());
    // Hidden and shown again for each of the first two declines, then hidden by the third: 2 + 2 +
    // 1.
    EXPECT_EQ(told, 5);
}

TEST_F(AppModelBackupOffer, TheCardWaitsForEnoughActiveThingsAndHidesWhileSyncingOrStopped) {
    makeModel();
    int& told = count(&AppModel::backupOfferNextChanged);
    putThing("t-1");
    putThing("t-paused", TrackerState::paused);
    putThing("t-dismissed", TrackerState::dismissed);
    EXPECT_FALSE(model->backupOfferNext()) << "paused and dismissed things do not count";
    putThing("t-2");
    EXPECT_TRUE(model->backupOfferNext());
    // The paused and dismissed things changed nothing, so the one signal came with the second
    // active thing.
    EXPECT_EQ(told, 1);

    driver().setPhase(SyncPhase::on);
    EXPECT_FALSE(model->backupOfferNext());
    driver().setPhase(SyncPhase::off);
    EXPECT_TRUE(model->backupOfferNext());
    // A stop hides the card even though the phase is off.
    driver().setStop(SyncStop::deviceRemoved);
    EXPECT_FALSE(model->backupOfferNext());
    driver().setStop(std::nullopt);
    EXPECT_TRUE(model->backupOfferNext());
    // Shown by the second thing, hidden and shown by the phase, hidden and shown by the stop.
    EXPECT_EQ(told, 5);
    EXPECT_FALSE(model->isBackupOfferAnswered()) << "hiding the card changes no memory";
}

TEST_F(AppModelBackupOffer, TheOfferSettingsDecideWhenTheCardShowsAndWhenADeclineIsFinal) {
    struct Case {
        const char* name;
        // The minimum of active things, where nullopt means no offer at all, then the days to wait
        // after each decline.
        BackupOfferSettings settings;
        bool shows;
        bool finalDecline;
    } cases[] = {
        {"no minimum: never offered", {std::nullopt, {7}}, false, false},
        {"no waits: the first decline is final", {2, {}}, true, true},
        {"a minimum of none: offered at once", {0, {7}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A device that never answered.
        model.reset();
        // The declines and the answer are remembered in defaults, so a case would otherwise start
        // with the answer of the one before.
        defaults.values.clear();
        AppModelFixture::SetUp();
        backupOffer = c.settings;
        makeModel();
        putThing("t-1");
        putThing("t-2");
        EXPECT_EQ(model->backupOfferNext(), c.shows);
        // Declined even where the card does not show: the answer is counted all the same.
        model->answerBackupOffer(false);
        // With one wait the first decline starts that wait and is not final; with none there is
        // nothing to start, so it is.
        EXPECT_EQ(model->isBackupOfferAnswered(), c.finalDecline);
    }
}

TEST_F(AppModelBackupOffer, AcceptingOpensTheBackupTabThenTheWizardAndEndsTheOffer) {
    makeModel();
    putThing("t-1");
    putThing("t-2");
    // Both signals write to one list, so their order can be checked as well.
    std::vector<std::string> opened;
    QObject::connect(&model->session(), &AppSession::isSettingsRequestedChanged,
                     [&opened] { opened.push_back("settings"); });
    QObject::connect(&model->session(), &AppSession::isBackupWizardPresentedChanged,
                     [&opened] { opened.push_back("wizard"); });
    model->answerBackupOffer(true);
    // Compared before the wizard is closed below, since that changes the same property again.
    EXPECT_EQ(opened, (std::vector<std::string>{"settings", "wizard"}));
    EXPECT_EQ(model->session().settingsTab(), SettingsTab::backup);
    EXPECT_TRUE(model->isBackupOfferAnswered());
    // Accepting ends the offer through the answered mark alone and is not counted as a decline.
    EXPECT_EQ(model->backupOfferDeclines(), 0);
    model->session().setIsBackupWizardPresented(false);
    EXPECT_FALSE(model->backupOfferNext()) << "a cancelled wizard brings no card back";
}

TEST_F(AppModelBackupOffer, AUserIsNewWithNoThingWhileTheDeviceDoesNotSync) {
    makeModel();
    int& told = count(&AppModel::isNewUserChanged);
    EXPECT_TRUE(model->isNewUser());
    putThing("t-paused", TrackerState::paused);
    EXPECT_FALSE(model->isNewUser()) << "any thing counts";
    removeThing("t-paused");
    EXPECT_TRUE(model->isNewUser());
    driver().setPhase(SyncPhase::on);
    EXPECT_FALSE(model->isNewUser());
    driver().setPhase(SyncPhase::off);
    // A stop counts against being new even while the phase is off.
    driver().setStop(SyncStop::signedOut);
    EXPECT_FALSE(model->isNewUser());
    // No longer new with the paused thing, new once it is removed, not new with the phase on, new
    // with it off, and not new with the stop.
    EXPECT_EQ(told, 5);
}

} // namespace
} // namespace norvalle
