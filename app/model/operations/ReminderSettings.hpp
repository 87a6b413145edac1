#pragma once

#include "core/planners/NotificationSettings.hpp"
#include "core/records/GlobalState.hpp"

#include <optional>
#include <string>

// The synchronised reminder settings: three setting records of JSON texts over the
// planner's defaults.
namespace norvalle::ReminderSettings {

inline constexpr std::string_view reminderTimeKey = "reminder_time";
inline constexpr std::string_view digestKey = "digest";
inline constexpr std::string_view appointmentRemindersKey = "appointment_reminders";

// The defaults with each record that decodes laid over its part; when the result
// fails the planner's validation, the whole defaults.
NotificationPlanner::Settings read(const GlobalState& state);

// The JSON text of a value with its keys sorted and no white space.
std::string sortedJSONText(const JSONValue& value);

// Writes each part of `wanted` that differs from the settings in force: removed
// when it equals the default, else its JSON text; parts that did not change are not
// touched. When the stored records fail validation (so the defaults are in force)
// all three parts are written, so that no refused record outlives the write and
// keeps every later reading at the defaults.
void write(GlobalState& state, const NotificationPlanner::Settings& wanted,
           const std::string& stamp, const std::string& deviceId);

} // namespace norvalle::ReminderSettings
