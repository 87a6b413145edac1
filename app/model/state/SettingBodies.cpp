// The week-hours and reminder-settings bodies and their stored texts.
#include "app/model/state/SettingBodies.hpp"

#include "app/model/state/RecordBodies.hpp"
#include "core/journal/LineKey.hpp"
#include "core/records/RecordEdits.hpp"

namespace norvalle::SettingBodies {
namespace {

constexpr const char* reminderTimeKey = "reminder_time";
constexpr const char* digestKey = "digest";
constexpr const char* appointmentRemindersKey = "appointment_reminders";

// The text of a part: none when it equals the default's part.
template <class Part>
std::optional<std::string> partText(const Part& part, const Part& defaultPart) {
    // None makes setSetting delete the record, so a part back at its default leaves no text
    // behind.
    if (part == defaultPart)
        return std::nullopt;
    return toJSON(part).canonicalText();
}

} // namespace

std::optional<std::string> weekHoursText(const WeekHours& hours, const WeekHours& defaults) {
    if (hours == defaults)
        return std::nullopt;
    return toJSON(hours).canonicalText();
}

// The text is settled by the caller, through weekHoursText, so this body needs neither the hours
// nor their defaults.
Commit::ScopedBody weekHours(std::optional<std::string> text) {
    return RecordBodies::setting(std::string(WeekHours::settingKey), std::move(text));
}

Commit::ScopedBody reminderSettings(NotificationPlanner::Settings next,
                                    NotificationPlanner::Settings current) {
    LineKeys scope;
    // All three lines are in the scope although the body may write fewer, as it compares the parts
    // only when it runs. A key added to the body must be added here too.
    for (const char* key : {reminderTimeKey, digestKey, appointmentRemindersKey})
        scope.insert(recordLineKey("settings", key));
    return {std::move(scope),
            [next = std::move(next), current = std::move(current)](
                GlobalState& state, const std::string& stamp, const std::string& deviceId) {
                const auto& defaults = NotificationPlanner::Settings::defaults();
                // Two separate tests: the difference from the current value decides whether to
                // write, the default decides what. If the default were "09:00", going from "10:00"
                // to "09:00" removes the record, going from "09:00" to "10:00" stores the text
                // with its JSON quotes, and staying at "10:00" touches nothing.
                if (next.reminderTime != current.reminderTime)
                    setSetting(state, reminderTimeKey,
                               next.reminderTime == defaults.reminderTime
                                   ? std::nullopt
                                   : std::optional(JSONValue(next.reminderTime).canonicalText()),
                               stamp, deviceId);
                // Compared with the current settings, not with the stored text, so an unchanged
                // digest gets no new stamp when only another part was edited.
                if (next.digest != current.digest)
                    setSetting(state, digestKey, partText(next.digest, defaults.digest), stamp,
                               deviceId);
                // The appointment reminders follow the digest's pattern: partText gives none for
                // the default's value, which removes the record, and the canonical JSON text for
                // any other.
                if (next.appointmentReminders != current.appointmentReminders)
                    setSetting(state, appointmentRemindersKey,
                               partText(next.appointmentReminders, defaults.appointmentReminders),
                               stamp, deviceId);
            }};
}

} // namespace norvalle::SettingBodies
