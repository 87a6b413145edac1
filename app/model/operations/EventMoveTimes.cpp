/*
 * Clamps a start and an end in grid minutes, then converts each to an instant separately through
 * the calendar.
 */
#include "app/model/operations/EventMoveTimes.hpp"

#include "core/calendar/EngineConfig.hpp"

#include <algorithm>

namespace norvalle {
namespace {

Instant wallInstant(const DayBridge& calendar, CalendarDate day, std::int64_t minutes) {
    // Minute 1440 would be hour 24, so it becomes the next day's start; 570 gives 9:30.
    if (minutes >= EngineConfig::minutesPerDay)
        return calendar.startOfDay(day.addingDays(1));
    return calendar.instant(day, minutes / 60, minutes % 60, 0);
}

} // namespace

EventMoveTimes eventMoveTimes(const DayBridge& calendar, CalendarDate day,
                              std::int64_t startMinutes, std::int64_t endMinutes) {
    const std::int64_t start =
        std::clamp<std::int64_t>(startMinutes, 0, EngineConfig::minutesPerDay); // [0, 1440]
    // With a start of 600, an end of 540 is raised to 600, giving an empty span.
    const std::int64_t end =
        std::clamp<std::int64_t>(endMinutes, start, EngineConfig::minutesPerDay); // [start, 1440]
    return {wallInstant(calendar, day, start), wallInstant(calendar, day, end)};
}

} // namespace norvalle
