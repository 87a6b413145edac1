/*
 * Clicks and chooses in the reminders settings tab as a user would, then checks what the tab shows
 * and what reaches the model's reminder settings. Each test puts a tab over the fixture's model;
 * the tests about permission to notify first rebuild that model around a notification service with
 * an in-memory center. Results are read back from the model, from its stored records and from the
 * tab. Pickers are fetched from the tab again after a change, because one choice can take a picker
 * away and bring up another.
 */
#include "app/shell/RemindersSettingsTab.hpp"

#include "app/services/NotificationService.hpp"
#include "core/calendar/EngineConfig.hpp"
#include "core/calendar/TimeOfDay.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/services/MemoryNotificationCenter.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using Frequency = NotificationPlanner::Digest::Frequency;

// Keeps the order of the rows, so tests can check positions and the first and last entry as well
// as presence.
QStringList itemData(const QComboBox& box) {
    QStringList data;
    for (int index = 0; index < box.count(); ++index)
        data << box.itemData(index).toString();
    return data;
}

// Picks the row whose data is `data`, as a user's choice does.
void choose(QComboBox& box, const QVariant& data) {
    // findData gives -1 when no row holds the data. The assertion then leaves only this helper,
    // not the test that called it, so the test goes on with the old choice.
    const int index = box.findData(data);
    ASSERT_GE(index, 0) << data.toString().toStdString();
    box.setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // has to be sent by hand for code that listens to it.
    emit box.activated(index);
}

class RemindersSettingsTabTest : public ShellViewFixture {
protected:
    // Kept here as well as in the service, so that a test can change the desktop's answer while
    // the tab is already open.
    std::shared_ptr<MemoryNotificationCenter> center = std::make_shared<MemoryNotificationCenter>();
    // Owns the service; the fixture is handed only a raw pointer to it.
    std::unique_ptr<NotificationService> service;

    // The model again, with a notification service whose desktop answers as given and,
    // when `accountDevices`, syncing in an account of this Mac and a phone.
    void remake(NotificationAuthorization authorization, bool accountDevices) {
        // The old model goes before the service it may point to is replaced, and the new one is
        // made last, once the authorization, the service and the device list are all in place.
        model.reset();
        center->authorization = authorization;
        service = std::make_unique<NotificationService>(center);
        notifications = service.get();
        if (accountDevices) {
            syncChanges.phase = SyncPhase::on;
            // The first entry carries the fixture's own device id, which makes it this device. Its
            // name ends in a full stop for the sake of the label check in the picker test.
            syncChanges.devices = std::vector<AccountDevice>{
                {CommitFixture::deviceId, "Studio Mac.", "linux", "2024-01-01T00:00:00.000Z",
                 std::nullopt, true},
                {"ios-1", "Phone", "ios", "2024-02-01T00:00:00.000Z", std::nullopt, false}};
        }
        makeModel();
    }

    // Looks at the settings records themselves. The model's reminder settings would give the same
    // time for a recorded default as for no record at all.
    std::optional<std::string> stored(const std::string& key) const {
        const auto found = model->state().settings.find(key);
        if (found == model->state().settings.end())
            return std::nullopt;
        return found->second.value;
    }

    // Three passes, so that events queued while an earlier pass ran get their turn too.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
};

TEST_F(RemindersSettingsTabTest, ASingleDeviceHasTheSwitchAndTheDeniedNoticeFollowsIt) {
    remake(NotificationAuthorization::denied, false);
    RemindersSettingsTab tab(*model, environment());
    tab.show();
    settle();
    ASSERT_TRUE(tab.thisDeviceSwitch());
    EXPECT_FALSE(tab.devicePicker());
    EXPECT_EQ(tab.deviceFooter(), environment().text("reminders.thisDeviceHelp"));
    EXPECT_TRUE(tab.showsDeniedNotice()) << "on by default, and no notification server";

    // Reminders start enabled, so this click turns them off. The authorization is still denied,
    // which shows that the notice needs both: a denied desktop and a device meant to ring.
    QTest::mouseClick(tab.thisDeviceSwitch(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(model->notificationsEnabled());
    EXPECT_FALSE(tab.showsDeniedNotice()) << "this device is not meant to ring";

    center->authorization = NotificationAuthorization::granted;
    QTest::mouseClick(tab.thisDeviceSwitch(), Qt::LeftButton);
    // Assigning the field on the center notifies nobody, so the tab is told to ask for the
    // authorization again.
    tab.refreshAuthorization();
    settle();
    EXPECT_TRUE(model->notificationsEnabled());
    EXPECT_FALSE(tab.showsDeniedNotice()) << "a server answers again";
}

TEST_F(RemindersSettingsTabTest, SeveralDevicesArePickedAndOnlyThisOneShowsTheNotice) {
    remake(NotificationAuthorization::denied, true);
    ASSERT_TRUE(model->hasOtherDevices());
    // Set before the tab exists, so the picker has to start on the phone rather than on its first
    // row.
    model->setReminderDevice("ios-1");
    RemindersSettingsTab tab(*model, environment());
    tab.show();
    settle();
    ASSERT_TRUE(tab.devicePicker());
    EXPECT_FALSE(tab.thisDeviceSwitch());
    EXPECT_EQ(tab.deviceFooter(), environment().text("reminders.deviceHelp"));
    EXPECT_EQ(tab.devicePicker()->itemText(0), "Studio Mac. (this device)")
        << "one full stop after a name that ends in one";
    EXPECT_EQ(tab.devicePicker()->currentData().toString(), "ios-1");
    EXPECT_FALSE(tab.showsDeniedNotice()) << "the phone rings";

    // The desktop's answer stays denied throughout; moving the reminders to this device is alone
    // what brings the notice up.
    choose(*tab.devicePicker(), QString(CommitFixture::deviceId));
    settle();
    EXPECT_EQ(model->reminderDeviceId(), CommitFixture::deviceId);
    EXPECT_TRUE(tab.showsDeniedNotice());
}

TEST_F(RemindersSettingsTabTest, ATimeWrittenElsewhereIsAnExtraChoiceAndTheDefaultClearsTheRecord) {
    NotificationPlanner::Settings settings = model->reminderSettings();
    settings.reminderTime = "09:15";
    model->setReminderSettings(settings);
    RemindersSettingsTab tab(*model, environment());
    const QStringList times = itemData(*tab.timePicker());
    // The 25 regular rows and one extra for 09:15, which is placed by time, right after 09:00, and
    // not at the end.
    EXPECT_EQ(times.size(), 26);
    EXPECT_EQ(times.indexOf("09:15"), times.indexOf("09:00") + 1);
    EXPECT_EQ(tab.timePicker()->currentData().toString(), "09:15");
    // The character between the time and AM is a narrow no-break space; an ordinary space would
    // fail the comparison.
    EXPECT_EQ(tab.timePicker()->currentText(), "9:15\u202fAM");

    choose(*tab.timePicker(), QString("09:30"));
    EXPECT_EQ(stored("reminder_time"), std::nullopt) << "the default is no record";
    // The extra row lasts only while its time is the chosen one: after 09:30 is picked the list is
    // back from 26 rows to 25.
    EXPECT_FALSE(itemData(*tab.timePicker()).contains("09:15"));
    EXPECT_EQ(itemData(*tab.timePicker()).size(), 25);
}

TEST_F(RemindersSettingsTabTest, TheDigestFrequencyChoosesItsDayPicker) {
    RemindersSettingsTab tab(*model, environment());
    ASSERT_TRUE(tab.weekdayPicker());
    EXPECT_FALSE(tab.monthdayPicker());
    EXPECT_EQ(tab.weekdayPicker()->currentText(), "Monday") << "weekday 1";
    EXPECT_EQ(tab.weekdayPicker()->itemText(6), "Sunday");
    // Moves off the default day, so that the return to weekly further down can tell a reset to 1
    // from a remembered 3.
    choose(*tab.weekdayPicker(), qint64(3));

    choose(*tab.digestPicker(), int(Frequency::monthly));
    const auto monthly = model->reminderSettings().digest;
    EXPECT_EQ(monthly.frequency, Frequency::monthly);
    EXPECT_EQ(monthly.monthday, 1);
    // Changing the frequency drops the day that belongs to the old one: weekday 3 is gone and
    // monthday starts at 1.
    EXPECT_EQ(monthly.weekday, std::nullopt);
    ASSERT_TRUE(tab.monthdayPicker());
    EXPECT_FALSE(tab.weekdayPicker());
    // 28 is the last day that every month has.
    EXPECT_EQ(tab.monthdayPicker()->count(), 28);

    choose(*tab.digestPicker(), int(Frequency::weekly));
    EXPECT_EQ(model->reminderSettings().digest.weekday, 1) << "the default day, not the last one";
    choose(*tab.digestPicker(), int(Frequency::off));
    EXPECT_FALSE(tab.weekdayPicker());
    EXPECT_FALSE(tab.monthdayPicker());
}

TEST_F(RemindersSettingsTabTest, TheDayBeforeReminderComesBackAtSixInTheEvening) {
    RemindersSettingsTab tab(*model, environment());
    ASSERT_TRUE(tab.dayBeforeTimePicker());
    EXPECT_EQ(itemData(*tab.dayBeforeTimePicker()).last(), "20:30");
    // A time other than 18:00 is needed here; otherwise switching off and on again could not show
    // that the chosen time is forgotten.
    choose(*tab.dayBeforeTimePicker(), QString("19:00"));
    EXPECT_EQ(model->reminderSettings().appointmentReminders.dayBefore, "19:00");

    tab.dayBeforeSwitch()->click();
    // Off is stored as no time at all, so there is nothing to restore 19:00 from when the switch
    // goes on again.
    EXPECT_EQ(model->reminderSettings().appointmentReminders.dayBefore, std::nullopt);
    EXPECT_FALSE(tab.dayBeforeTimePicker());
    tab.dayBeforeSwitch()->click();
    EXPECT_EQ(model->reminderSettings().appointmentReminders.dayBefore, "18:00");
    EXPECT_EQ(tab.dayBeforeTimePicker()->currentData().toString(), "18:00");

    tab.weekBeforeSwitch()->click();
    EXPECT_TRUE(model->reminderSettings().appointmentReminders.weekBefore);
}

TEST_F(RemindersSettingsTabTest, ThePickersOfferTheSpansOfTheTableAndNothingTheSettingsRefuse) {
    RemindersSettingsTab tab(*model, environment());
    // Off and on again puts the time at its default, whatever the settings held before.
    tab.dayBeforeSwitch()->click();
    tab.dayBeforeSwitch()->click();
    ASSERT_TRUE(tab.dayBeforeTimePicker());
    EXPECT_EQ(tab.dayBeforeTimePicker()->currentData().toString().toStdString(),
              EngineConfig::defaultAppointmentReminderTime);

    const auto [daytimeStart, daytimeEnd] = EngineConfig::daytimeMinutes;
    const auto [nightStart, nightEnd] = EngineConfig::nightMinutes;
    const QStringList times = itemData(*tab.timePicker());
    EXPECT_EQ(times.first().toStdString(), formatTimeOfDay(daytimeStart));
    EXPECT_EQ(times.last().toStdString(), formatTimeOfDay(daytimeEnd));
    const QStringList dayBefore = itemData(*tab.dayBeforeTimePicker());
    // This picker runs from the end of the night up to, but not including, its start, while the
    // daytime picker includes both of its ends.
    EXPECT_EQ(dayBefore.first().toStdString(), formatTimeOfDay(nightEnd));
    // The last step before the night begins.
    const std::int64_t lastDayBefore = *parseTimeOfDay(dayBefore.last().toStdString());
    // The two checks together pin the last row without naming a time. For 20:30, minute 1230, the
    // night must start after 1230 and no more than one step later.
    EXPECT_LT(lastDayBefore, nightStart);
    EXPECT_GE(lastDayBefore + EngineConfig::timeStepMinutes, nightStart);

    NotificationPlanner::Settings settings = model->reminderSettings();
    // validated throws for a time it refuses, so each row offered is tried in otherwise valid
    // settings.
    for (const QString& time : times) {
        settings.reminderTime = time.toStdString();
        EXPECT_NO_THROW(settings.validated()) << settings.reminderTime;
    }
    for (const QString& time : dayBefore) {
        settings.appointmentReminders.dayBefore = time.toStdString();
        EXPECT_NO_THROW(settings.validated()) << time.toStdString();
    }
}

TEST_F(RemindersSettingsTabTest, AChangeReceivedFromAnotherDeviceShowsAtOnce) {
    RemindersSettingsTab tab(*model, environment());
    NotificationPlanner::Settings settings = model->reminderSettings();
    // The fields are frequency, weekday and monthday; a monthly digest leaves the weekday empty.
    settings.digest = {Frequency::monthly, std::nullopt, 12};
    // The change goes to the model and past the tab's controls, so the tab can only learn of it
    // from the model.
    model->setReminderSettings(settings);
    settle();
    ASSERT_TRUE(tab.monthdayPicker());
    EXPECT_EQ(tab.monthdayPicker()->currentText(), "12");
}

} // namespace
} // namespace norvalle
