/*
 * Checks how the model keeps its settings in the defaults store: it reads them when it is created,
 * and each setter tried here writes its key. The store outlives the model within a test, so a
 * further makeModel call shows what a new start would read. Values of an unexpected kind are tried
 * as well, to pin down which of them count and which fall back.
 */
#include "tests/app/model/AppModelFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST_F(AppModelFixture, WithoutStoredKeysTheDeviceSettingsTakeTheirDefaults) {
    makeModel();
    EXPECT_FALSE(model->isFloatingLaneFolded());
    EXPECT_TRUE(model->hiddenSources().empty());
    EXPECT_TRUE(model->hiddenCalendars().empty());
    EXPECT_TRUE(model->announcedDone().empty());
    EXPECT_EQ(model->mainAgendaChoice(), MainAgendaChoice::systemDefault());
    EXPECT_TRUE(model->agendaLinks().bookingLinks().empty());
    EXPECT_FALSE(model->maskAgendaTitles());
    EXPECT_TRUE(model->notificationsEnabled());
    EXPECT_FALSE(model->isBackupOfferAnswered());
    EXPECT_EQ(model->backupOfferDeclines(), 0);
    EXPECT_FALSE(model->backupOfferDeclinedOn());
    EXPECT_FALSE(model->hasChosenDay());
}

TEST_F(AppModelFixture, StoredDeviceSettingsAreReadAtCreation) {
    defaults.setBoolean("agenda.floatingLaneFolded", true);
    // Given out of order on purpose: the model holds a set, so the stored order is lost.
    defaults.setTextList("agenda.hiddenSources", {"s2", "s1"});
    defaults.setTextList("agenda.announcedDone", {"o-1"});
    defaults.setString("maskAgenda", "YES"); // as the command line gives it
    defaults.setInteger("backup.offerDeclines", 2);
    defaults.setString("backup.offerDeclinedOn", "2025-03-01");
    makeModel();
    EXPECT_TRUE(model->isFloatingLaneFolded());
    EXPECT_EQ(model->hiddenSources(), (std::set<std::string>{"s1", "s2"}));
    EXPECT_EQ(model->announcedDone(), std::set<std::string>{"o-1"});
    EXPECT_TRUE(model->maskAgendaTitles());
    EXPECT_EQ(model->backupOfferDeclines(), 2);
    EXPECT_EQ(model->backupOfferDeclinedOn(), CalendarDate::parse("2025-03-01"));
}

// The text "no" does not switch reminders off, unlike the mask setting, where the text "YES"
// counts as true. The stored false stands between two cases that give true, so the last one also
// shows that a new model reads the key afresh.
TEST_F(AppModelFixture, RemindersStayOnUnlessABooleanFalseIsStored) {
    struct Case {
        JSONValue stored;
        bool enabled;
    } cases[] = {{JSONValue("no"), true}, {JSONValue(false), false}, {JSONValue(true), true}};
    for (const Case& c : cases) {
        defaults.setValue("notifications.enabled", c.stored);
        makeModel();
        EXPECT_EQ(model->notificationsEnabled(), c.enabled);
    }
    defaults.setString("backup.offerDeclinedOn", "someday");
    makeModel();
    EXPECT_FALSE(model->backupOfferDeclinedOn()) << "a text that is no day";
}

TEST_F(AppModelFixture, EveryWriteStoresItsKeyAndOnlyAChangeIsTold) {
    makeModel();
    // Held by reference, because signals sent later raise the same counter. The counting starts on
    // the model just made, so it has to follow makeModel.
    int& folds = count(&AppModel::isFloatingLaneFoldedChanged);
    int& declinedDays = count(&AppModel::backupOfferDeclinedOnChanged);
    // Taken after the model is made, so that only the setters' own writes are measured against it.
    const int writesBefore = defaults.writes;

    model->setIsFloatingLaneFolded(false);
    EXPECT_EQ(defaults.writes, writesBefore + 1) << "an equal value is written too";
    EXPECT_EQ(folds, 0);
    model->setIsFloatingLaneFolded(true);
    EXPECT_EQ(defaults.boolean("agenda.floatingLaneFolded"), true);
    EXPECT_EQ(folds, 1);

    model->setBackupOfferDeclinedOn(CalendarDate::parse("2025-03-01"));
    EXPECT_EQ(defaults.string("backup.offerDeclinedOn"), "2025-03-01");
    model->setBackupOfferDeclinedOn(std::nullopt);
    EXPECT_FALSE(defaults.value("backup.offerDeclinedOn")) << "none removes the key";
    // Setting the day and clearing it are each a change, hence 2.
    EXPECT_EQ(declinedDays, 2);

    // Passed as c2, c1 and stored as c1, c2, so the stored list does not depend on the order the
    // caller used.
    model->setHiddenCalendars({"c2", "c1"});
    EXPECT_EQ(defaults.textList("agenda.hiddenCalendars"), (std::vector<std::string>{"c1", "c2"}));
    model->setNotificationsEnabled(false);
    model->setIsBackupOfferAnswered(true);
    model->setBackupOfferDeclines(3);
    model->setHasChosenDay(true);
    // From here the values can only come from the store, as the model that was given them is gone.
    makeModel();
    EXPECT_EQ(model->hiddenCalendars(), (std::set<std::string>{"c1", "c2"}));
    EXPECT_FALSE(model->notificationsEnabled());
    EXPECT_TRUE(model->isBackupOfferAnswered());
    EXPECT_EQ(model->backupOfferDeclines(), 3);
    EXPECT_TRUE(model->hasChosenDay());
}

} // namespace
} // namespace norvalle
