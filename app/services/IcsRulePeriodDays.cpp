/*
 * Bounds from above the days one month or year of a rule can gather, using the lengths of its BY
 * lists and the period lengths passed in. Each list is counted as if its values named different
 * days that all exist. Lists that limit one another contribute the smaller count, and the result
 * is capped at the length of the period.
 */
#include "app/services/IcsRulePeriodDays.hpp"

#include "app/services/IcsRuleLists.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// The days the weekdays of BYDAY can name in `spans` months (or one year), where a
// plain weekday falls `timesInASpan` times at most and one with a position once.
std::int64_t weekdayDays(const icalrecurrencetype& rule, std::int64_t spans,
                         std::int64_t timesInASpan) {
    // With BYDAY=MO,2TU over two months and five weeks at most in each, MO counts 10 and 2TU
    // counts 2, giving 12.
    std::int64_t days = 0;
    for (std::int64_t i = 0; i < icsListLength(rule.by_day); ++i) {
        bool plain = icalrecurrencetype_day_position(rule.by_day[i]) == 0;
        days += plain ? timesInASpan * spans : spans;
    }
    return days;
}

std::int64_t mostDaysOfAMonth(const icalrecurrencetype& rule, const IcsPeriodLengths& lengths) {
    auto monthDays = icsListLength(rule.by_month_day);
    if (icsListLength(rule.by_day) == 0)
        return std::min<std::int64_t>(monthDays > 0 ? monthDays : 1, lengths.month);
    // Weekdays and month days must both hold, so the smaller count bounds them: BYDAY=MO,TU with
    // three month days gives min(10, 3) = 3.
    auto weekdays = weekdayDays(rule, 1, IcsPeriodLengths::weekdayTimesIn(lengths.month));
    return std::min<std::int64_t>(monthDays > 0 ? std::min(weekdays, monthDays) : weekdays,
                                  lengths.month);
}

std::int64_t mostDaysOfAYear(const icalrecurrencetype& rule, const IcsPeriodLengths& lengths) {
    auto inAMonth = IcsPeriodLengths::weekdayTimesIn(lengths.month);
    auto months = icsListLength(rule.by_month);
    auto monthDays = icsListLength(rule.by_month_day);
    auto yearDays = icsListLength(rule.by_year_day);
    auto weeks = icsListLength(rule.by_week_no);
    std::int64_t days = 0;
    if (icsListLength(rule.by_day) > 0) {
        // Positions count within each named month, or once within the year when no month is named.
        // BYWEEKNO could only lower the count, so it is left out here.
        days = months > 0 ? weekdayDays(rule, months, inAMonth)
                          : weekdayDays(rule, 1, IcsPeriodLengths::weekdayTimesIn(lengths.year));
        if (yearDays > 0)
            days = std::min(days, yearDays);
        // BYDAY=FR;BYMONTHDAY=13 comes down from 53 Fridays to 12, one for each month.
        if (monthDays > 0)
            days = std::min(days, (months > 0 ? months : 12) * monthDays);
    } else if (yearDays > 0) {
        days = yearDays;
    } else if (weeks > 0) {
        days = weeks;
    } else {
        // An empty list counts as one, for the start's own month or day: two months with three
        // month days give 6, and neither list gives 1.
        days = std::max<std::int64_t>(months, 1) * std::max<std::int64_t>(monthDays, 1);
    }
    return std::min<std::int64_t>(days, lengths.year);
}

} // namespace

std::optional<std::int64_t> icsMostDaysOfAPeriod(const icalrecurrencetype& rule,
                                                 const IcsPeriodLengths& lengths) {
    switch (rule.freq) {
    case ICAL_MONTHLY_RECURRENCE:
        return mostDaysOfAMonth(rule, lengths);
    case ICAL_YEARLY_RECURRENCE:
        return mostDaysOfAYear(rule, lengths);
    default:
        return std::nullopt;
    }
}

} // namespace norvalle
