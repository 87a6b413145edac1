#pragma once

#include "app/clock/DayBridge.hpp"

#include <utility>

namespace norvalle {

// The days a whole-day event covers: from the day of `start` to the day of `end`, at
// least one. Gives the first day and the day after the last.
inline std::pair<CalendarDate, CalendarDate> wholeDays(const DayBridge& calendar, Instant start,
                                                       Instant end) {
    auto first = calendar.day(start);
    auto last = std::max(calendar.day(end), first);
    return {first, last.addingDays(1)};
}

// How a store reports a whole-day event: from the start of its first day to the last
// second of its last day.
inline std::pair<Instant, Instant> wholeDayInstants(const DayBridge& calendar, CalendarDate first,
                                                    CalendarDate afterLast) {
    return {calendar.startOfDay(first), calendar.startOfDay(afterLast) - std::chrono::seconds{1}};
}

} // namespace norvalle
