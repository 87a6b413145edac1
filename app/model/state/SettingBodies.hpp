#pragma once

#include "app/model/state/Commit.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/records/WeekHours.hpp"

#include <optional>
#include <string>

// Commit bodies of the synchronised settings that the week grid and the reminders
// read, and the texts they store. A value equal to its default is stored as no record
// (removed, with its tombstone), so that a device that never changed it and one that
// changed it back agree.
namespace norvalle::SettingBodies {

// The "agenda.weekHours" text of valid hours (WeekHours::isValid; the caller refuses
// others): none when they equal `defaults` (the slot rules' week hours), else the JSON
// object with sorted keys and no white space, {"end":18,"start":8}.
std::optional<std::string> weekHoursText(const WeekHours& hours, const WeekHours& defaults);

// The setting "agenda.weekHours" set to `text`, or deleted with its tombstone when
// there is none. Scoped over that setting.
Commit::ScopedBody weekHours(std::optional<std::string> text);

// The writes that take the reminder settings from `current` (those in force) to `next`
// (already validated): "reminder_time", "digest" and "appointment_reminders", in that
// order, each only when its part differs, and each removed when its part equals the
// default's (NotificationPlanner::Settings::defaults). A part that did not change is
// not touched, even when its stored text would be written otherwise today. Texts are
// JSON with sorted keys and no white space; the reminder time is a JSON string.
// Scoped over the three settings.
Commit::ScopedBody reminderSettings(NotificationPlanner::Settings next,
                                    NotificationPlanner::Settings current);

} // namespace norvalle::SettingBodies
