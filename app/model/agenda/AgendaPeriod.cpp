/*
 * Plain date arithmetic behind the agenda's modes, with no state of its own: the focused day and
 * today are passed in each time. Two anchors carry the rest, the Monday of a week and the first of
 * a month. Day lists are built forward from an anchor, and two days share a period when their
 * anchors or their year and month agree. Moves go through shiftedFocus, whose empty result means
 * today's period.
 */
#include "app/model/agenda/AgendaPeriod.hpp"

namespace norvalle::AgendaPeriod {

std::int64_t daysSinceMonday(CalendarDate day) {
    // 1970-01-01 was a Thursday: three days after a Monday.
    const std::int64_t remainder = (day.dayNumber + 3) % 7; // (-7, 7)
    // The remainder takes the sign of its left side, so days before 1970 need the correction. Day
    // number -5, a Saturday, gives -2, which becomes 5.
    return remainder < 0 ? remainder + 7 : remainder;       // [0, 6]
}

CalendarDate mondayOf(CalendarDate day) {
    return day.addingDays(-daysSinceMonday(day));
}

CalendarDate firstOfMonth(CalendarDate day) {
    return day.addingDays(1 - day.day());
}

namespace {

// The count must not be negative: the cast for reserve would turn it into a huge size. Callers
// here pass 7 or a whole number of weeks.
std::vector<CalendarDate> daysFrom(CalendarDate first, std::int64_t count) {
    std::vector<CalendarDate> days;
    days.reserve(static_cast<std::size_t>(count));
    for (std::int64_t offset = 0; offset < count; ++offset)
        days.push_back(first.addingDays(offset));
    return days;
}

bool sameMonth(CalendarDate a, CalendarDate b) {
    return a.year() == b.year() && a.month() == b.month();
}

} // namespace

std::vector<CalendarDate> weekDays(CalendarDate focused) {
    return daysFrom(mondayOf(focused), 7);
}

// A month of 31 days that starts on a Sunday has a lead of 6 and covers 37 days, so 43 / 7 gives 6
// weeks, or 42 days. A February of 28 days that starts on a Monday gives 34 / 7 = 4 weeks, with no
// days from its neighbours.
std::vector<CalendarDate> monthGridDays(CalendarDate focused) {
    const CalendarDate first = firstOfMonth(focused);
    const std::int64_t lead = daysSinceMonday(first); // [0, 6]
    const std::int64_t covered =
        lead + CalendarDate::daysInMonth(first.year(), first.month()); // [28, 37]
    const std::int64_t weeks = (covered + 6) / 7;                      // [4, 6]
    return daysFrom(first.addingDays(-lead), weeks * 7);
}

std::vector<CalendarDate> shownDays(AgendaMode mode, CalendarDate focused) {
    switch (mode) {
    case AgendaMode::day:
        return {focused};
    case AgendaMode::week:
        return weekDays(focused);
    case AgendaMode::month:
        return monthGridDays(focused);
    case AgendaMode::year:
        break;
    }
    return {};
}

bool isShowingToday(AgendaMode mode, CalendarDate focused, CalendarDate today) {
    switch (mode) {
    case AgendaMode::day:
        return focused == today;
    case AgendaMode::week:
        return mondayOf(focused) == mondayOf(today);
    case AgendaMode::month:
    case AgendaMode::year:
        return sameMonth(focused, today);
    }
    return false;
}

std::optional<CalendarDate> shiftedFocus(AgendaMode mode, CalendarDate focused, CalendarDate today,
                                         std::int64_t periods) {
    // Months are counted from the first, a day every month has. From 31 January, one month on is 1
    // February, with no question of a missing 31st.
    const CalendarDate monthStart = firstOfMonth(focused);
    CalendarDate target = focused;
    bool holdsToday = false;
    switch (mode) {
    case AgendaMode::day:
        target = focused.addingDays(periods);
        holdsToday = target == today;
        break;
    case AgendaMode::week:
        // Whole weeks keep the weekday, so a focused Wednesday lands on a Wednesday; only the
        // comparison with today goes through Mondays.
        target = focused.addingDays(7 * periods);
        holdsToday = mondayOf(target) == mondayOf(today);
        break;
    case AgendaMode::month:
        target = monthStart.addingMonths(periods);
        holdsToday = sameMonth(target, today);
        break;
    // holdsToday stays false in this case, so a year move returns a day even when it lands in
    // today's month.
    case AgendaMode::year:
        target = monthStart.addingMonths(12 * periods);
        break;
    }
    if (holdsToday)
        return std::nullopt;
    return target;
}

// An empty result from shiftedFocus means the agenda would follow today, so today itself is the
// day it would centre on.
std::array<CalendarDate, 2> neighbourFocuses(AgendaMode mode, CalendarDate focused,
                                             CalendarDate today) {
    return {shiftedFocus(mode, focused, today, 1).value_or(today),
            shiftedFocus(mode, focused, today, -1).value_or(today)};
}

// Any day in March 2025 gives 1 March 2025 to 1 March 2026.
YearWindow yearWindow(CalendarDate focused) {
    const CalendarDate from = firstOfMonth(focused);
    return {from, from.addingMonths(12)};
}

} // namespace norvalle::AgendaPeriod
