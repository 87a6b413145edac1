#pragma once

// The rules whose weeks libical's iterator counts otherwise than RFC 5545, followed here.
// Private to the event file's implementation (included by .cpp files only), so that
// libical stays out of every public header.

#include "app/services/IcsRuleSteps.hpp"

#include <cstdint>
#include <functional>
#include <libical/ical.h>

namespace norvalle {

// libical 3.0 ignores BYSETPOS on a daily or weekly rule (FREQ=WEEKLY;BYDAY=SA,SU;BYSETPOS=1
// gives both days, FREQ=DAILY;BYHOUR=9,17;BYSETPOS=-1 both hours), steps the weeks of a weekly rule
// with INTERVAL from Monday whatever its WKST, numbers the weeks of BYWEEKNO otherwise than WKST
// says (a date too many, or only the first), gives unrelated weekdays for BYWEEKNO without BYDAY,
// does not limit the days of BYWEEKNO by BYMONTHDAY, and keeps only DTSTART's month for a yearly
// rule with BYMONTHDAY and BYDAY but no BYMONTH. These rules are followed here, by whole periods: a
// weekly rule's weeks begin on its WKST, a yearly rule's week 1 is the first week from WKST holding
// at least four days of its year (weeks counted from the end with negative numbers) and a week it
// lists gives DTSTART's weekday where neither BYDAY nor BYMONTHDAY names a day, a daily rule's days
// are limited by its month days and weekdays, a yearly rule's month days are those of every month
// (within the listed weeks where it lists weeks), and BYSETPOS picks among the sorted starts of
// each period. Like libical, a DTSTART the rule does not give is not a start.
class IcsWeekRuleWalk {
public:
    using Visit = std::function<bool(const icaltimetype& start)>;

    // Whether this walk follows `rule`: a Gregorian daily rule with BYSETPOS, a weekly one
    // with BYSETPOS or a WKST other than Monday, a yearly one with BYWEEKNO, or a yearly one with
    // BYMONTHDAY and BYDAY but neither BYMONTH nor BYWEEKNO, whose other parts are those such rules
    // take (BYMONTH, BYMONTHDAY, BYDAY without positions, BYHOUR, BYMINUTE, BYSECOND, BYSETPOS).
    static bool follows(const icalrecurrencetype& rule);

    IcsWeekRuleWalk(const icalrecurrencetype& rule, const icaltimetype& start, IcsRuleSteps& steps);

    // Visits the starts, in order, whose wall times (as wallSecondsOf counts them) lie before
    // `to`: from DTSTART with COUNT, else from a period before `from`. Stops at COUNT, at the
    // last year a calendar writes, when `visit` says so or when the budget is spent (one
    // step a day looked at).
    void follow(std::int64_t from, std::int64_t to, const Visit& visit);

private:
    // The starts of the period `index` (days, weeks or years from DTSTART's), sorted, BYSETPOS
    // applied.
    std::vector<icaltimetype> startsOfPeriod(std::int64_t index);
    std::vector<std::int64_t> daysOfDay(std::int64_t day);
    std::vector<std::int64_t> daysOfWeek(std::int64_t firstDay);
    std::vector<std::int64_t> daysOfYear(std::int64_t year);
    std::vector<std::int64_t> monthDaysOfYear(std::int64_t year);
    std::int64_t periodIndexOf(std::int64_t wall) const;

    icalrecurrencetype rule_;
    icaltimetype start_;
    IcsRuleSteps& steps_;
    // Monday 1 ... Sunday 7.
    int weekStart_ = 1;
    std::int64_t startDay_ = 0;
    std::int64_t firstWeekDay_ = 0;
    std::vector<std::int64_t> times_;
};

} // namespace norvalle
