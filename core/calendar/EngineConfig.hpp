#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

// Named constants that tune the engine and the planners reading its results.
namespace norvalle::EngineConfig {

// The most days half the repeat interval may add to the typical wait when a
// thing has no lead time of its own.
inline constexpr int64_t leadSpreadCapDays = 14;
// The largest derived lead time.
inline constexpr int64_t maxLeadTimeDays = 365;
// The last day count that is still urgency `month`, then `quarter`.
inline constexpr int64_t monthUrgencyDays = 30;
inline constexpr int64_t quarterUrgencyDays = 91;

// Constants of the planners and views that read the engine's results.
// The done times reach back this many months from today.
inline constexpr int64_t doneTimeMonths = 12;
// A rhythm at least this many days long is long: its coming cycles are projected on the
// agenda and the year frieze, and its presumed completions are told.
inline constexpr int64_t longRhythmDays = 60;
// Presumed completions of the last this many days are told.
inline constexpr int64_t presumedTellingDays = 14;
// The step of the time-of-day choices of the settings pickers.
inline constexpr int64_t timeStepMinutes = 30;
// The lines a group of chips may take in the floating lane.
inline constexpr int64_t chipGroupLines = 2;
// The most title lines an event block gives its title.
inline constexpr int64_t blockTitleLines = 2;
// The widest a chip is drawn, whatever its measure.
inline constexpr double widestChip = 200.0;
// The floating lane's rows: never fewer than this, and this many without a row height.
inline constexpr int64_t fewestFloatingLaneRows = 2;
inline constexpr int64_t floatingLaneRowsWithoutRowHeight = 2;

inline constexpr int64_t minutesPerDay = 1440;

// Spacing in days between repeated reminders by phase, and the day offsets from
// the planner's reference day at which the phase changes: 14 days while the
// offset is below -14, 7 up to 27, 14 up to 90, then 30.
inline constexpr std::array<int64_t, 4> reminderSpacingDays = {14, 7, 14, 30};
inline constexpr std::array<int64_t, 3> reminderPhaseBounds = {-14, 27, 90};

// Months between the two requests for a thing's missing input.
inline constexpr int64_t needsInputRepeatMonths = 1;
// The notification planner's default limits: requests one day keeps before they
// fold into one, requests the plan may hold, appointment requests kept ahead of
// the rest, and days after today the plan reaches.
inline constexpr int64_t defaultMaxPerDay = 2;
inline constexpr int64_t defaultMaxPending = 60;
inline constexpr int64_t defaultReservedAppointments = 20;
inline constexpr int64_t defaultHorizonDays = 60;

// Spans of minutes after midnight: 21:00 to 08:00 (over midnight) and 08:00 to 20:00.
inline constexpr std::pair<int64_t, int64_t> nightMinutes = {1260, 480};
inline constexpr std::pair<int64_t, int64_t> daytimeMinutes = {480, 1200};

inline constexpr std::string_view defaultReminderTime = "09:30";
inline constexpr std::string_view defaultAppointmentReminderTime = "18:00";

// The spacing in days after a reminder at `offset` days from the reference day.
constexpr int64_t reminderSpacing(int64_t offset) {
    if (offset < reminderPhaseBounds[0]) {
        return reminderSpacingDays[0];
    }
    if (offset <= reminderPhaseBounds[1]) {
        return reminderSpacingDays[1];
    }
    if (offset <= reminderPhaseBounds[2]) {
        return reminderSpacingDays[2];
    }
    return reminderSpacingDays[3];
}

} // namespace norvalle::EngineConfig
