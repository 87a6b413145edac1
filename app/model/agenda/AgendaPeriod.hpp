#pragma once

#include "app/model/state/ModelEnums.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The days the agenda shows in each of its modes, whether a period holds today, and
// where moving by whole periods lands. Weeks start on Monday.
namespace norvalle::AgendaPeriod {

// Days since the Monday on or before the day: 0 for a Monday ... 6 for a Sunday.
std::int64_t daysSinceMonday(CalendarDate day);
// The Monday on or before the day.
CalendarDate mondayOf(CalendarDate day);
// The first day of the day's month.
CalendarDate firstOfMonth(CalendarDate day);

// Monday to Sunday of the day's week.
std::vector<CalendarDate> weekDays(CalendarDate focused);
// Whole weeks from the Monday on or before the first of the month until the month's
// last day is covered: 28 to 42 days.
std::vector<CalendarDate> monthGridDays(CalendarDate focused);
// The days whose events a mode reads: one day, a week, the month grid, or none (the
// year frieze reads its events apart).
std::vector<CalendarDate> shownDays(AgendaMode mode, CalendarDate focused);

// Whether the period of the mode around `focused` holds today; year counts like month.
bool isShowingToday(AgendaMode mode, CalendarDate focused, CalendarDate today);

// The day the agenda centres on after moving n periods of the mode from `focused`
// (months and years land on the first of a month), or none when that period holds
// today, so that the agenda follows today again. A year is never taken for today's.
std::optional<CalendarDate> shiftedFocus(AgendaMode mode, CalendarDate focused, CalendarDate today,
                                         std::int64_t periods);

// The days the agenda centres on after a step forward and after a step back from
// `focused`, in that order: the periods a step can reach next.
std::array<CalendarDate, 2> neighbourFocuses(AgendaMode mode, CalendarDate focused,
                                             CalendarDate today);

// The year frieze's span: from the first of the focused day's month to the same day
// twelve months later, the end excluded.
struct YearWindow {
    CalendarDate from;
    CalendarDate to;

    bool operator==(const YearWindow&) const = default;
};
YearWindow yearWindow(CalendarDate focused);

} // namespace norvalle::AgendaPeriod
