#pragma once

#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/records/ReaderProfile.hpp"
#include "core/records/WeekHours.hpp"

#include <optional>
#include <string>

namespace norvalle {

// The writes of the settings that follow the user from device to device. A value
// equal to its default removes its record (leaving a tombstone); a text already
// stored changes nothing. The week hours, reminder settings, reminder device and
// reader profile are each one undoable change; the read news and the share name are
// plain commits, with no undo step and the toast left alone.
class SettingsWrites {
public:
    // `defaultWeekHours`: the week hours of the slot rules, stored as no record.
    SettingsWrites(StateOwner& owner, Commit& commit, ChangeWrapper& changes,
                   WeekHours defaultWeekHours);

    // Ignored unless 0 <= start < end <= 23.
    void setWeekHours(std::int64_t start, std::int64_t end);
    // Ignored when the planner's validation refuses the settings.
    void setReminderSettings(const NotificationPlanner::Settings& settings);
    void setReminderDevice(const std::optional<std::string>& deviceId);
    void setReaderProfile(const ReaderProfile& profile);
    void markNewsRead(const std::string& text);
    // Trimmed; nothing is written for an empty name or the one already stored.
    void setShareName(const std::string& name);

    // The "agenda.weekHours" text of valid hours: none for the default hours, else
    // the JSON object with sorted keys.
    std::optional<std::string> weekHoursText(const WeekHours& hours) const;

private:
    StateOwner& owner_;
    Commit& commit_;
    ChangeWrapper& changes_;
    WeekHours defaultWeekHours_;
};

} // namespace norvalle
