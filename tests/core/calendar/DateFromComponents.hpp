#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>

namespace norvalle {

// The calendar date of a year, a month (1 to 12) and a day of the month.
inline CalendarDate date(std::int64_t year, std::int64_t month, std::int64_t day) {
    return CalendarDate::fromComponents(year, month, day);
}

} // namespace norvalle
