// ISO 8601 week numbers: a week belongs to the year of its Thursday.
#include "core/calendar/IsoWeek.hpp"

namespace norvalle {

CalendarDate mondayOf(CalendarDate day) {
    return day.addingDays(-(day.weekday() - 1)); // weekday: [1, 7]
}

std::int64_t isoWeekNumber(CalendarDate day) {
    const CalendarDate thursday = mondayOf(day).addingDays(3);
    const CalendarDate firstOfYear = CalendarDate::unchecked(thursday.year(), 1, 1);
    return thursday.daysSince(firstOfYear) / 7 + 1; // [1, 53]
}

} // namespace norvalle
