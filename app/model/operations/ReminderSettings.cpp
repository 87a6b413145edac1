// The synchronised reminder settings, read and written as three records.
#include "app/model/operations/ReminderSettings.hpp"

#include "core/json/JSONCodec.hpp"
#include "core/records/RecordEdits.hpp"

#include <exception>

namespace norvalle::ReminderSettings {
namespace {

using NotificationPlanner::Settings;

// The record's text decoded as T, or none when it is missing or does not decode.
template <class T> std::optional<T> decodedSetting(const GlobalState& state, std::string_view key) {
    // Looks up one record by key; a missing one gives none, just like a broken one, so callers
    // need not tell the two apart.
    const auto found = state.settings.find(std::string(key));
    if (found == state.settings.end())
        return std::nullopt;
    // Both the parsing and the decoding may throw. Catching here limits the damage to one part: a
    // broken digest text leaves the digest at its default while a readable reminder time still
    // counts.
    try {
        return JSONValue::parse(found->second.value).decoded<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class T>
void writePart(GlobalState& state, std::string_view key, const T& wanted, const T* current,
               const T& fallback, const std::string& stamp, const std::string& deviceId) {
    // A null `current` means no valid settings are stored, so the comparison is skipped and the
    // part is written in any case.
    if (current && wanted == *current)
        return;
    std::optional<std::string> text;
    // The text stays none when the default is wanted, which removes the record. With a stored
    // digest that differs from the default, wanting the default again therefore deletes the record
    // and does not store the default's text.
    if (!(wanted == fallback))
        text = sortedJSONText(JSONValue::encoding(wanted));
    setSetting(state, std::string(key), text, stamp, deviceId);
}

// The defaults with each record that decodes laid over its part, not validated.
Settings laidOver(const GlobalState& state) {
    Settings settings = Settings::defaults();
    if (auto time = decodedSetting<std::string>(state, reminderTimeKey))
        settings.reminderTime = std::move(*time);
    if (auto digest = decodedSetting<NotificationPlanner::Digest>(state, digestKey))
        settings.digest = std::move(*digest);
    if (auto reminders = decodedSetting<NotificationPlanner::AppointmentReminders>(
            state, appointmentRemindersKey))
        settings.appointmentReminders = std::move(*reminders);
    return settings;
}

std::optional<Settings> storedValid(const GlobalState& state) {
    try {
        // Validation sees the parts together after they are laid over the defaults, so one refused
        // part makes the whole result none, even if the other two are fine.
        return laidOver(state).validated();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

Settings read(const GlobalState& state) {
    return storedValid(state).value_or(Settings::defaults());
}

std::string sortedJSONText(const JSONValue& value) {
    return value.canonicalText();
}

void write(GlobalState& state, const Settings& wanted, const std::string& stamp,
           const std::string& deviceId) {
    const Settings& defaults = Settings::defaults();
    // Read once before the first write. The writes below change the same state, so reading again
    // between them would compare the later parts with half-written settings.
    const std::optional<Settings> current = storedValid(state);
    // Without valid stored settings every part counts as changed.
    const auto part = [&](auto member) { return current ? &(*current.*member) : nullptr; };
    // Each part is judged on its own: if only the reminder time differs from valid stored
    // settings, the calls for the digest and the appointment reminders return without touching
    // their records.
    writePart(state, reminderTimeKey, wanted.reminderTime, part(&Settings::reminderTime),
              defaults.reminderTime, stamp, deviceId);
    writePart(state, digestKey, wanted.digest, part(&Settings::digest), defaults.digest, stamp,
              deviceId);
    writePart(state, appointmentRemindersKey, wanted.appointmentReminders,
              part(&Settings::appointmentReminders), defaults.appointmentReminders, stamp,
              deviceId);
}

} // namespace norvalle::ReminderSettings
