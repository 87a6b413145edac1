#pragma once

// The calendar a repeating rule names (RSCALE), reckoned through ICU as libical reckons it.

#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// What the reader needs to know of a rule's calendar to tell whether libical's search for
// a month or year holding a start can end.
class IcsRuleCalendar {
public:
    // A day as the calendar names it, its month counted as repeating rules count them
    // (the Hebrew months as in a common year, Adar I being 5L).
    struct Day {
        int month = 1;
        bool leapMonth = false;
        int day = 1;
    };

    // The calendar `rscale` names, in any case ("CHINESE"); ICU's Gregorian calendar for
    // a name it does not know (libical then follows no rule of it).
    explicit IcsRuleCalendar(const std::string& rscale);

    // The most and the fewest days a month and a year of the calendar hold.
    int longestMonth() const { return longestMonth_; }
    int longestYear() const { return longestYear_; }
    int shortestMonth() const { return shortestMonth_; }
    int shortestYear() const { return shortestYear_; }
    // Whether some years of the calendar hold the leap month `month` (5 for 5L): Adar I,
    // the one leap month of the Hebrew calendar, in 7 years of 19; any month of the
    // Chinese calendar and of Dangi, its Korean form, which follow the moon and the sun,
    // so that one of a given number may not come again for centuries (the first, from
    // 1651 to 2148). Other calendars have none.
    bool hasLeapMonth(int month) const;
    // Whether the calendar is the Chinese one or Dangi.
    bool isChineseOrDangi() const;
    // The first day of the first leap month `month` that begins on or after `from`; none
    // before `before`. The leap months of each number from 1583 to 2582 are worked out
    // once per process for each calendar.
    std::optional<CalendarDate> leapMonthFrom(int month, CalendarDate from,
                                              CalendarDate before) const;
    // The day of the calendar that holds `date` of the Gregorian calendar.
    Day dayOf(CalendarDate date) const;
    // The most days the ordinary (not leap) month `month` holds over forty years: the
    // lengths of each month repeat within them (every 19 years in the Hebrew calendar, 30
    // in the arithmetic Islamic ones, 4 in the Ethiopic); those of the Chinese months run
    // 29 or 30 days each. Worked out once per process for each calendar and month.
    int longestOf(int month) const;

private:
    std::string type_;
    int longestMonth_ = 31;
    int longestYear_ = 366;
    int shortestMonth_ = 28;
    int shortestYear_ = 365;
};

} // namespace norvalle
