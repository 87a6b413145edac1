#pragma once

// Where an event moved or resized in the time grid starts and ends.

#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <cstdint>

namespace norvalle {

struct EventMoveTimes {
    Instant start;
    Instant end;
};

// The grid's minutes of `day` read as wall times of the calendar's zone, so that 10:00
// on a day whose clocks change is 10:00 on the clock; a time in a skipped hour falls
// after it. Minutes lie in 0 ... 1440: the end never passes midnight of the day, and
// 1440 is the start of the next day.
EventMoveTimes eventMoveTimes(const DayBridge& calendar, CalendarDate day,
                              std::int64_t startMinutes, std::int64_t endMinutes);

} // namespace norvalle
