#include "app/services/IcsRuleRefusal.hpp"

#include "app/services/IcsRuleCalendar.hpp"
#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsRulePeriodDays.hpp"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace norvalle {

namespace {

bool ofAnotherCalendar(const icalrecurrencetype& rule) {
    return rule.rscale && *rule.rscale && strcasecmp(rule.rscale, "GREGORIAN") != 0;
}

bool stepsUnderADay(icalrecurrencetype_frequency freq) {
    return freq == ICAL_SECONDLY_RECURRENCE || freq == ICAL_MINUTELY_RECURRENCE ||
           freq == ICAL_HOURLY_RECURRENCE;
}

bool stepsByMonthsOrYears(icalrecurrencetype_frequency freq) {
    return freq == ICAL_MONTHLY_RECURRENCE || freq == ICAL_YEARLY_RECURRENCE;
}

std::string periodOf(const icalrecurrencetype& rule) {
    if (rule.freq == ICAL_DAILY_RECURRENCE)
        return "day";
    return rule.freq == ICAL_MONTHLY_RECURRENCE ? "month" : "year";
}

// The most starts a day of a daily rule holds: one for each of its times.
std::int64_t mostStartsOfADay(const icalrecurrencetype& rule) {
    auto timesOf = [](const auto& list) { return std::max<std::int64_t>(icsListLength(list), 1); };
    return timesOf(rule.by_hour) * timesOf(rule.by_minute) * timesOf(rule.by_second);
}

// Whether some value of BYSETPOS names a position among `days`, from the start or the end.
bool reachesAPosition(const icalrecurrencetype& rule, std::int64_t days) {
    for (int position : icsListValues(rule.by_set_pos))
        if (std::abs(position) <= days)
            return true;
    return false;
}

// The most times one weekday falls in a period of the rule: BYDAY=2MO counts Mondays
// within the month for monthly rules and for yearly ones limited to months, else within
// the year. None where BYDAY takes no position.
std::optional<std::int64_t> mostOfAWeekday(const icalrecurrencetype& rule,
                                           const IcsPeriodLengths& lengths) {
    if (rule.freq == ICAL_MONTHLY_RECURRENCE)
        return IcsPeriodLengths::weekdayTimesIn(lengths.month);
    if (rule.freq != ICAL_YEARLY_RECURRENCE || icsListLength(rule.by_week_no) > 0)
        return std::nullopt;
    return IcsPeriodLengths::weekdayTimesIn(icsListLength(rule.by_month) > 0 ? lengths.month
                                                                             : lengths.year);
}

// Whether every value of BYDAY names a weekday by a position no period holds (the sixth
// Monday of a month), so that the rule admits no day at all.
bool namesOnlyUnheldWeekdays(const icalrecurrencetype& rule, const IcsPeriodLengths& lengths) {
    const auto most = mostOfAWeekday(rule, lengths);
    if (!most || icsListLength(rule.by_day) == 0)
        return false;
    for (int day : icsListValues(rule.by_day)) {
        const int position = icalrecurrencetype_day_position(static_cast<short>(day));
        if (position == 0 || std::abs(position) <= *most)
            return false;
    }
    return true;
}

// Why no period of the rule may ever hold one of its days, for the refusals that hold in
// every calendar; none when some may.
// Its days are counted as `gathering` gathers them.
std::optional<std::string> unheldPositions(const icalrecurrencetype& rule,
                                           const icalrecurrencetype& gathering,
                                           const IcsPeriodLengths& lengths) {
    if (namesOnlyUnheldWeekdays(rule, lengths))
        return "no " + periodOf(rule) + " holds the weekdays its BYDAY asks for";
    if (icsListLength(rule.by_set_pos) == 0)
        return std::nullopt;
    auto days = rule.freq == ICAL_DAILY_RECURRENCE ? std::optional(mostStartsOfADay(rule))
                                                   : icsMostDaysOfAPeriod(gathering, lengths);
    if (days && !reachesAPosition(rule, *days))
        return "no " + periodOf(rule) + " holds the positions its BYSETPOS asks for";
    return std::nullopt;
}

// Whether the weekday at `position` of a month or year (2MO, -1FR) can fall on its day
// `day`, counted the same way (BYMONTHDAY=8, BYYEARDAY=-3): the second Monday falls on
// the 8th to 14th. Counted from different ends they meet in some lengths only, which
// the reader does not tell.
bool canMeet(int position, int day) {
    if ((position > 0) != (day > 0))
        return false;
    return std::abs(day) > 7 * (std::abs(position) - 1) && std::abs(day) <= 7 * std::abs(position);
}

// Whether BYDAY names weekdays only by positions, and the days of BYMONTHDAY or
// BYYEARDAY that limit them are none they can fall on (BYMONTHDAY=1;BYDAY=5MO). A yearly
// rule without BYMONTH counts its weekdays within the year but its month days within
// DTSTART's month, which the reader does not match: libical searched 18,000 years of
// the Chinese calendar, some 40 seconds, for BYMONTHDAY=12;BYDAY=2TU.
bool positionsMissTheirDays(const icalrecurrencetype& rule) {
    bool monthDays = icsListLength(rule.by_month_day) > 0;
    auto days = monthDays ? icsListValues(rule.by_month_day) : icsListValues(rule.by_year_day);
    if (days.empty() || icsListLength(rule.by_day) == 0)
        return false;
    bool countedApart =
        monthDays && rule.freq == ICAL_YEARLY_RECURRENCE && icsListLength(rule.by_month) == 0;
    for (int weekday : icsListValues(rule.by_day)) {
        const int position = icalrecurrencetype_day_position(static_cast<short>(weekday));
        if (position == 0)
            return false;
        for (int day : days)
            if (!countedApart && canMeet(position, day))
                return false;
    }
    return true;
}

} // namespace

std::vector<int> icsLeapMonthsAsked(const icalrecurrencetype& rule,
                                    const IcsRuleCalendar::Day& first) {
    std::vector<int> asked;
    for (int month : icsListValues(rule.by_month))
        if (auto leap = static_cast<short>(month); icalrecurrencetype_month_is_leap(leap))
            asked.push_back(icalrecurrencetype_month_month(leap));
    bool namesNone = icsListLength(rule.by_month) == 0 && icsListLength(rule.by_week_no) == 0 &&
                     icsListLength(rule.by_year_day) == 0 && icsListLength(rule.by_day) == 0;
    if (rule.freq == ICAL_YEARLY_RECURRENCE && namesNone && first.leapMonth)
        asked.push_back(first.month);
    return asked;
}

namespace {

// Why the leap months the rule asks for (icsLeapMonthsAsked) give no start here; none when
// libical is asked. A yearly rule finds a month SKIP moves every year.
// - A leap month the calendar never has (a sixth of the Hebrew calendar, any of the
//   Islamic ones) comes in no year, so the rule gives no start; libical would give the
//   ordinary month of that number instead.
// - A yearly rule of the Chinese calendar or Dangi asking for the twelfth leap month kept
//   one call of libical busy for over a minute, UNTIL notwithstanding (BYMONTH=12L from
//   2025, and from 2500 though 2501 holds one; from a DTSTART in that month over 20
//   seconds; BYMONTH=11L,12L and 12L;BYMONTHDAY=1 over 20 seconds).
// The other leap months of those calendars are walked: libical finds the next year holding
// one, or its last year, in at most a quarter of a second (the first leap month from 1652,
// which next comes in 2148), and monthly rules find the twelfth by 2582 in under half a
// second.
std::optional<std::string> leapMonthsRefusal(const icalrecurrencetype& rule,
                                             const IcsRuleCalendar& calendar,
                                             const IcsRuleCalendar::Day& first) {
    bool yearly = rule.freq == ICAL_YEARLY_RECURRENCE;
    if (yearly && rule.skip != ICAL_SKIP_OMIT)
        return std::nullopt;
    auto asked = icsLeapMonthsAsked(rule, first);
    for (int month : asked)
        if (!calendar.hasLeapMonth(month))
            return std::string("no year of its calendar holds the leap months it asks for");
    bool twelfth = std::find(asked.begin(), asked.end(), 12) != asked.end();
    if (yearly && twelfth && calendar.isChineseOrDangi())
        return std::string("libical's search for a year holding its twelfth leap month "
                           "ran past a minute in one call");
    return std::nullopt;
}

// Whether none of the months the rule names (BYMONTH; for a yearly rule without it,
// DTSTART's month) ever holds one of its month days (BYMONTHDAY; without it and without
// weekdays, DTSTART's day), as libical reads them: the rule then gives no start. A monthly
// rule without BYMONTH looks for its days in the calendar's longest months, and a day SKIP
// moves is found in every month.
bool monthsNeverHoldTheirDays(const icalrecurrencetype& rule, const IcsRuleCalendar& calendar,
                              const IcsRuleCalendar::Day& first) {
    if (rule.skip != ICAL_SKIP_OMIT || icsListLength(rule.by_year_day) > 0 ||
        icsListLength(rule.by_week_no) > 0)
        return false;
    std::vector<int> months = icsListValues(rule.by_month);
    if (months.empty() && rule.freq == ICAL_YEARLY_RECURRENCE) {
        // A leap month is as long as the calendar's longest ones.
        if (first.leapMonth)
            return false;
        months.push_back(first.month);
    }
    std::vector<int> days = icsListValues(rule.by_month_day);
    if (days.empty() && icsListLength(rule.by_day) == 0)
        days.push_back(first.day);
    auto holdsNone = [&](int longest) {
        for (int day : days)
            if (std::abs(day) <= longest)
                return false;
        return true;
    };
    if (days.empty())
        return false;
    if (months.empty())
        return holdsNone(calendar.longestMonth());
    for (int month : months) {
        if (month <= 0 || icalrecurrencetype_month_is_leap(static_cast<short>(month)))
            return false;
        if (!holdsNone(calendar.longestOf(month)))
            return false;
    }
    return true;
}

// How many of `days` (BYMONTHDAY or BYYEARDAY) every month or year of `length` days
// holds, counting those from the start and those from the end apart (the 29th and the
// last may be one day).
std::int64_t heldInEvery(const std::vector<int>& days, std::int64_t length) {
    std::int64_t fromStart = 0, fromEnd = 0;
    for (int day : days)
        if (std::abs(day) <= length)
            ++(day > 0 ? fromStart : fromEnd);
    return std::max(fromStart, fromEnd);
}

// The fewest days that every month or year of the rule gathers before BYSETPOS picks among
// them: none where BYDAY and BYMONTHDAY or BYYEARDAY limit one another, or where weeks
// are named.
std::int64_t fewestDaysOfAPeriod(const icalrecurrencetype& rule, const IcsRuleCalendar& calendar) {
    bool weekdays = icsListLength(rule.by_day) > 0;
    bool monthDays = icsListLength(rule.by_month_day) > 0;
    bool yearDays = icsListLength(rule.by_year_day) > 0;
    if ((weekdays && (monthDays || yearDays)) || icsListLength(rule.by_week_no) > 0)
        return 0;
    bool yearly = rule.freq == ICAL_YEARLY_RECURRENCE;
    // The months a yearly rule gathers in: those it names that every year has; DTSTART's
    // for month days when it names none.
    std::int64_t months = 1;
    if (yearly && icsListLength(rule.by_month) > 0) {
        months = 0;
        for (int month : icsListValues(rule.by_month))
            months += icalrecurrencetype_month_is_leap(static_cast<short>(month)) ? 0 : 1;
    }
    bool wholeYear = yearly && icsListLength(rule.by_month) == 0;
    if (weekdays) {
        std::int64_t span = wholeYear ? calendar.shortestYear() : calendar.shortestMonth();
        std::int64_t days = 0;
        for (int weekday : icsListValues(rule.by_day)) {
            int position = icalrecurrencetype_day_position(static_cast<short>(weekday));
            days += position == 0 ? span / 7 : (std::abs(position) <= span / 7 ? 1 : 0);
        }
        return days * months;
    }
    if (monthDays)
        return heldInEvery(icsListValues(rule.by_month_day), calendar.shortestMonth()) * months;
    if (yearDays)
        return heldInEvery(icsListValues(rule.by_year_day), calendar.shortestYear());
    return 1;
}

// Whether BYSETPOS asks only for positions past the first or last that some month or year
// may lack: how often one holds them the reader does not tell (BYMONTHDAY=-1,-30;BYDAY=TU
// gathers one day at most, and libical searched for a second for minutes, then failed).
bool positionsSomePeriodsLack(const icalrecurrencetype& rule, const IcsRuleCalendar& calendar) {
    if (icsListLength(rule.by_set_pos) == 0)
        return false;
    auto held = std::max<std::int64_t>(fewestDaysOfAPeriod(rule, calendar), 1);
    return !reachesAPosition(rule, held);
}

// Whether BYWEEKNO, which counts weeks in another calendar's year, is limited by months,
// weekday positions or BYSETPOS, which the reader does not match with its weeks: libical
// searched for week 20 within the third Chinese month, or holding the last Tuesday of a
// Dangi year, for minutes.
bool weeksMayMissTheirDays(const icalrecurrencetype& rule) {
    if (icsListLength(rule.by_week_no) == 0)
        return false;
    if (icsListLength(rule.by_month) > 0 || icsListLength(rule.by_set_pos) > 0)
        return true;
    for (int weekday : icsListValues(rule.by_day))
        if (icalrecurrencetype_day_position(static_cast<short>(weekday)) != 0)
            return true;
    return false;
}

// The most days a month the rule names holds (the 13th Ethiopic month, five or six); the
// calendar's longest month when it names none, or a leap month.
int longestNamedMonth(const icalrecurrencetype& rule, const IcsRuleCalendar& calendar) {
    auto months = icsListValues(rule.by_month);
    if (months.empty())
        return calendar.longestMonth();
    int longest = 0;
    for (int month : months) {
        if (month <= 0 || icalrecurrencetype_month_is_leap(static_cast<short>(month)))
            return calendar.longestMonth();
        longest = std::max(longest, calendar.longestOf(month));
    }
    return longest;
}

// Why libical's search for a month or year of a rule of another calendar, or with SKIP,
// that holds one of its days may never end or pass centuries; none when it ends soon.
std::optional<std::string> searchWithoutEnd(const icalrecurrencetype& rule,
                                            const icaltimetype& start) {
    const IcsRuleCalendar calendar(rule.rscale && *rule.rscale ? rule.rscale : "GREGORIAN");
    const IcsPeriodLengths lengths{longestNamedMonth(rule, calendar), calendar.longestYear()};
    // libical gathers the month days of a yearly rule that names no month in DTSTART's
    // month only, as many as a monthly rule would.
    auto gathering = rule;
    if (rule.freq == ICAL_YEARLY_RECURRENCE && icsListLength(rule.by_month) == 0 &&
        icsListLength(rule.by_month_day) > 0)
        gathering.freq = ICAL_MONTHLY_RECURRENCE;
    if (auto unheld = unheldPositions(rule, gathering, lengths))
        return unheld;
    if (positionsSomePeriodsLack(rule, calendar))
        return "the positions its BYSETPOS asks for may never be held";
    // libical searched a month of BYMONTHDAY=-1,-30;SKIP=BACKWARD;BYSETPOS=-1 for minutes,
    // the 30th from the end moved out of it.
    if (rule.skip != ICAL_SKIP_OMIT && icsListLength(rule.by_set_pos) > 0)
        return "the positions its BYSETPOS asks for may miss the days SKIP moves";
    if (weeksMayMissTheirDays(rule))
        return "the weeks its BYWEEKNO asks for may never hold the days it asks for";
    if (positionsMissTheirDays(rule))
        return "its BYDAY positions may never fall on the days it asks for";
    const auto first = calendar.dayOf(CalendarDate::unchecked(start.year, start.month, start.day));
    if (auto leap = leapMonthsRefusal(rule, calendar, first))
        return leap;
    if (monthsNeverHoldTheirDays(rule, calendar, first))
        return "none of its months holds the days it asks for";
    return std::nullopt;
}

} // namespace

std::optional<std::string> icsRuleRefusal(const icalrecurrencetype& rule,
                                          const icaltimetype& start) {
    bool otherCalendar = ofAnotherCalendar(rule);
    if (otherCalendar || rule.skip != ICAL_SKIP_OMIT) {
        if (stepsUnderADay(rule.freq))
            return std::string("its steps under a day") +
                   (otherCalendar ? ", in another calendar (RSCALE), "
                                  : ", with days moved by SKIP, ") +
                   "cannot be walked in bounded time";
        if (stepsByMonthsOrYears(rule.freq))
            return searchWithoutEnd(rule, start);
        return std::nullopt;
    }
    return unheldPositions(rule, rule, {});
}

} // namespace norvalle
