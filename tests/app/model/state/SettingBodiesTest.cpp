/*
 * Checks how week hours and reminder settings become stored texts: a value that differs from its
 * default is kept as JSON, with sorted keys where it is an object, and a return to the default
 * deletes the setting and leaves a tombstone. For week hours the choice is made by weekHoursText,
 * whose text or nothing is handed on to the body; reminderSettings takes the next and the current
 * settings and writes the parts in which they differ. The commit tests then read texts, stamps and
 * tombstones from the owner's state.
 */
#include "app/model/state/SettingBodies.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "core/records/RecordEdits.hpp"
#include "tests/app/model/state/CommitFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::AppointmentReminders;
using NotificationPlanner::Digest;
using NotificationPlanner::Settings;

// The earlier stamp is also given by hand to the seeded reminder settings; the later one is that
// of a commit one second on.
constexpr const char* earlier = "2025-03-14T09:26:53.120Z";
constexpr const char* later = "2025-03-14T09:26:54.120Z";

class SettingBodiesTest : public CommitFixture {
protected:
    template <class Body> void commitLater(const Body& body) {
        // Each call moves the clock on by another second, so every commit made through it has a
        // stamp of its own.
        now += std::chrono::seconds(1);
        (*commit)(body);
    }
    // Nothing is returned both for a key never set and for a deleted one; the tests look at the
    // tombstones to tell a deletion.
    std::optional<std::string> stored(const std::string& key) const {
        auto found = owner.current.settings.find(key);
        if (found == owner.current.settings.end())
            return std::nullopt;
        return found->second.value;
    }
};

TEST(WeekHoursText, SortedKeysOrNoneForTheDefaultHours) {
    const WeekHours defaults{7, 21};
    // The hours are given as start, then end, but the text has "end" first, as its keys are
    // sorted.
    EXPECT_EQ(SettingBodies::weekHoursText({8, 18}, defaults), R"({"end":18,"start":8})");
    // A start of 0 is an hour like the others and is written out.
    EXPECT_EQ(SettingBodies::weekHoursText({0, 23}, defaults), R"({"end":23,"start":0})");
    EXPECT_EQ(SettingBodies::weekHoursText({7, 21}, defaults), std::nullopt);
}

TEST_F(SettingBodiesTest, WeekHoursAtTheirDefaultLeaveATombstoneAndOtherHoursTakeItAway) {
    const WeekHours defaults{7, 21};
    (*commit)(SettingBodies::weekHours(SettingBodies::weekHoursText({8, 18}, defaults)));
    EXPECT_EQ(stored("agenda.weekHours"), R"({"end":18,"start":8})");

    // 7 to 21 equals the defaults, so the text is nothing and the body deletes the stored hours.
    commitLater(SettingBodies::weekHours(SettingBodies::weekHoursText({7, 21}, defaults)));
    EXPECT_EQ(stored("agenda.weekHours"), std::nullopt);
    EXPECT_EQ(owner.current.tombstones.at("settings/agenda.weekHours").deletedAt, later);

    commitLater(SettingBodies::weekHours(SettingBodies::weekHoursText({9, 17}, defaults)));
    EXPECT_EQ(stored("agenda.weekHours"), R"({"end":17,"start":9})");
    EXPECT_FALSE(owner.current.tombstones.contains("settings/agenda.weekHours"));
    auto committed = owner.current;
    EXPECT_EQ(reopenedBook(), committed);
}

// Each case starts from stored texts that no encoder would write today, so that a
// part written without need shows.
TEST_F(SettingBodiesTest, ReminderSettingsWriteOnlyThePartsThatChangedAndDropDefaults) {
    const Settings defaults = Settings::defaults();
    // Changes a copy of the defaults, so a case differs from them only in what its lambda sets.
    auto with = [&](auto change) {
        Settings settings = defaults;
        change(settings);
        return settings;
    };
    // A part is expected to change only where current and next differ. In the first case just the
    // reminder time does, so "old digest" stays, although it is not a text for the default digest.
    struct Case {
        const char* label;
        Settings current;
        Settings next;
        // reminder_time, digest, appointment_reminders after the commit.
        std::optional<std::string> reminderTime, digest, appointmentReminders;
    } cases[] = {
        {"a new reminder time is a JSON string", defaults,
         with([](Settings& s) { s.reminderTime = "08:15"; }), R"("08:15")", "old digest",
         "old reminders"},
        {"the reminder time back to its default",
         with([](Settings& s) { s.reminderTime = "08:15"; }), defaults, std::nullopt, "old digest",
         "old reminders"},
        {"only the digest, with neither weekday nor monthday", defaults, with([](Settings& s) {
             // Weekday and monthday are both empty, and an empty one is left out of the text
             // instead of being written as null.
             s.digest = Digest{Digest::Frequency::off, {}, {}};
         }),
         "old time", R"({"frequency":"off"})", "old reminders"},
        {"a monthly digest", defaults, with([](Settings& s) {
             s.digest = Digest{Digest::Frequency::monthly, {}, 15};
         }),
         "old time", R"({"frequency":"monthly","monthday":15})", "old reminders"},
        {"appointment reminders without a day-before time", defaults, with([](Settings& s) {
             s.appointmentReminders = AppointmentReminders{{}, true};
         }),
         "old time", "old digest", R"({"weekBefore":true})"},
        {"appointment reminders with both", defaults, with([](Settings& s) {
             s.appointmentReminders = AppointmentReminders{"19:00", true};
         }),
         "old time", "old digest", R"({"dayBefore":"19:00","weekBefore":true})"},
        {"the digest and reminders back to their defaults", with([](Settings& s) {
             // Here the current settings differ from the defaults in two parts and the next ones
             // are the defaults: both parts are deleted, while the equal reminder time keeps its
             // old text.
             s.digest.frequency = Digest::Frequency::off;
             s.appointmentReminders.weekBefore = true;
         }),
         defaults, "old time", std::nullopt, std::nullopt},
        {"nothing changed", defaults, defaults, "old time", "old digest", "old reminders"},
    };
    // The state carries over from case to case, so each round first puts the three old texts back
    // under the earlier stamp.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        (*commit)([](GlobalState& state, const std::string&, const std::string& device) {
            setSetting(state, "reminder_time", "old time", earlier, device);
            setSetting(state, "digest", "old digest", earlier, device);
            setSetting(state, "appointment_reminders", "old reminders", earlier, device);
        });
        commitLater(SettingBodies::reminderSettings(c.next, c.current));
        EXPECT_EQ(stored("reminder_time"), c.reminderTime);
        EXPECT_EQ(stored("digest"), c.digest);
        EXPECT_EQ(stored("appointment_reminders"), c.appointmentReminders);
        // Taken from the clock after the commit, as it runs on by a second in each case; a fixed
        // stamp would fit the first case only.
        const std::string stamp = modelStamp(now, 0);
        for (const char* key : {"reminder_time", "digest", "appointment_reminders"}) {
            auto value = owner.current.settings.find(key);
            // A missing setting needs a tombstone of this commit. A present one must have the
            // earlier stamp if its text still starts with "old", and this commit's stamp if it was
            // rewritten.
            if (value == owner.current.settings.end())
                EXPECT_EQ(owner.current.tombstones.at(std::string("settings/") + key).deletedAt,
                          stamp)
                    << key;
            else
                EXPECT_EQ(value->second.updatedAt,
                          value->second.value.starts_with("old") ? earlier : stamp)
                    << key;
        }
    }
}

} // namespace
} // namespace norvalle
