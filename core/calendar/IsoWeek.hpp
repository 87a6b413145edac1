#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>

// Weeks that run from Monday to Sunday, numbered as ISO 8601 numbers them.
namespace norvalle {

// The Monday of the day's week (the day itself on a Monday).
CalendarDate mondayOf(CalendarDate day);

// The ISO 8601 week of the year of the day, 1 ... 53: week 1 is the week that holds
// the year's first Thursday, so 1 January 2027, a Friday, lies in week 53 of 2026.
std::int64_t isoWeekNumber(CalendarDate day);

} // namespace norvalle
