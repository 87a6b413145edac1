/*
 * Converts between Gregorian days and the months of the calendar a repeating rule names, by
 * setting fields on an ICU calendar and reading them back. The constructor settles the name into
 * ICU's own type string and reads the calendar's length limits; the later queries open a calendar
 * of their own from that type, so no ICU object is shared between calls. Answers that need a walk
 * over many years are kept in two process-wide tables, each behind its own mutex.
 */
#include "app/services/IcsRuleCalendar.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unicode/ucal.h>
#include <utility>

namespace norvalle {

namespace {

struct CloseRuleCalendar {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};
using RuleCalendar = std::unique_ptr<UCalendar, CloseRuleCalendar>;

std::string calendarTypeOf(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The calendar in UTC, where the moment of a day's noon is that day.
RuleCalendar openedCalendar(const std::string& type) {
    // The caller gets null when ICU reports a failure, so each use tests the pointer before
    // reading fields.
    UErrorCode status = U_ZERO_ERROR;
    auto locale = "en@calendar=" + type;
    RuleCalendar calendar(ucal_open(u"UTC", -1, locale.c_str(), UCAL_DEFAULT, &status));
    return U_SUCCESS(status) ? std::move(calendar) : RuleCalendar();
}

// ICU counts milliseconds from the start of 1970 in UTC: day number 1 becomes (86400 + 43200) *
// 1000 = 129,600,000. Noon lies half a day from either midnight.
UDate noonOfDay(CalendarDate date) {
    return (double(date.dayNumber) * 86400.0 + 43200.0) * 1000.0;
}

bool isHebrew(const std::string& type) {
    return type == "hebrew";
}

// ICU counts the Hebrew months from 0 with Adar I (5) in every year; rules count them
// from 1 as in a common year, Adar I being 5L.
int icuMonthOf(const std::string& type, int month) {
    // Rule month 5 gives index 4 and rule month 6 gives index 6; index 5, Adar I, is skipped here,
    // and leapMonthStarts sets it itself.
    return isHebrew(type) && month >= 6 ? month : month - 1;
}

// The first days of the leap months `month` of the calendar `type` from 1583 to 2582, in
// their order; worked out once per process for each calendar and month.
const std::vector<CalendarDate>& leapMonthStarts(const std::string& type, int month) {
    // The lock is held while a list is worked out, so a second caller waits for it instead of
    // repeating the walk. The returned reference outlives the lock: map entries stay where they
    // are when others are added, and none is erased or changed here.
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::vector<CalendarDate>> found;
    const std::lock_guard lock(mutex);
    auto key = std::pair(type, month);
    if (auto known = found.find(key); known != found.end())
        return known->second;
    std::vector<CalendarDate> starts;
    if (auto calendar = openedCalendar(type)) {
        UErrorCode status = U_ZERO_ERROR;
        // The extended year runs on without a break, where the Chinese calendar's plain year
        // starts again after 60, so it can serve as a loop counter.
        auto yearOf = [&](CalendarDate date) {
            ucal_setMillis(calendar.get(), noonOfDay(date), &status);
            return ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status);
        };
        auto first = yearOf(CalendarDate::unchecked(1583, 1, 1));
        auto last = yearOf(CalendarDate::unchecked(2582, 12, 31));
        auto icuMonth = icuMonthOf(type, month);
        for (auto year = first; year <= last && U_SUCCESS(status); ++year) {
            // Clearing drops the fields left by the year before, the time of day among them, so
            // the moment read below is a midnight in UTC and divides into whole days.
            ucal_clear(calendar.get());
            ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, year);
            ucal_set(calendar.get(), UCAL_MONTH, isHebrew(type) ? 5 : icuMonth);
            ucal_set(calendar.get(), UCAL_IS_LEAP_MONTH, isHebrew(type) ? 0 : 1);
            ucal_set(calendar.get(), UCAL_DATE, 1);
            auto millis = ucal_getMillis(calendar.get(), &status);
            // A year without the month moves the day to another.
            bool leap = isHebrew(type) ? ucal_get(calendar.get(), UCAL_MONTH, &status) == 5
                                       : ucal_get(calendar.get(), UCAL_IS_LEAP_MONTH, &status) != 0;
            if (U_SUCCESS(status) && leap)
                starts.push_back(CalendarDate{std::int64_t(millis / 86400000.0)});
        }
    }
    return found.emplace(key, std::move(starts)).first->second;
}

} // namespace

// The Gregorian type and the default lengths stand unless every ICU call succeeds: the members are
// assigned together at the end, so a failure cannot leave one calendar's type with another's
// lengths.
IcsRuleCalendar::IcsRuleCalendar(const std::string& rscale) : type_("gregorian") {
    auto calendar = openedCalendar(calendarTypeOf(rscale));
    if (!calendar)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const char* type = ucal_getType(calendar.get(), &status);
    auto month = ucal_getLimit(calendar.get(), UCAL_DAY_OF_MONTH, UCAL_MAXIMUM, &status);
    auto year = ucal_getLimit(calendar.get(), UCAL_DAY_OF_YEAR, UCAL_MAXIMUM, &status);
    // The least maximum is the length of the shortest month or year, 28 and 365 in the Gregorian
    // calendar, not the lowest day number, which is 1.
    auto fewestInAMonth =
        ucal_getLimit(calendar.get(), UCAL_DAY_OF_MONTH, UCAL_LEAST_MAXIMUM, &status);
    auto fewestInAYear =
        ucal_getLimit(calendar.get(), UCAL_DAY_OF_YEAR, UCAL_LEAST_MAXIMUM, &status);
    if (U_FAILURE(status) || !type)
        return;
    type_ = type;
    longestMonth_ = month;
    longestYear_ = year;
    shortestMonth_ = fewestInAMonth;
    shortestYear_ = fewestInAYear;
}

bool IcsRuleCalendar::hasLeapMonth(int month) const {
    if (isHebrew(type_))
        return month == 5;
    return isChineseOrDangi() && month >= 1 && month <= 12;
}

bool IcsRuleCalendar::isChineseOrDangi() const {
    return type_ == "chinese" || type_ == "dangi";
}

std::optional<CalendarDate> IcsRuleCalendar::leapMonthFrom(int month, CalendarDate from,
                                                           CalendarDate before) const {
    if (!hasLeapMonth(month))
        return std::nullopt;
    const auto& starts = leapMonthStarts(type_, month);
    // The binary search relies on the starts being in ascending order. A month that begins on
    // `from` itself is found; one that begins on `before` is not.
    auto found = std::lower_bound(starts.begin(), starts.end(), from);
    if (found == starts.end() || *found >= before)
        return std::nullopt;
    return *found;
}

IcsRuleCalendar::Day IcsRuleCalendar::dayOf(CalendarDate date) const {
    auto calendar = openedCalendar(type_);
    if (!calendar)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(calendar.get(), noonOfDay(date), &status);
    auto month = ucal_get(calendar.get(), UCAL_MONTH, &status);
    auto leap = ucal_get(calendar.get(), UCAL_IS_LEAP_MONTH, &status) != 0;
    auto day = ucal_get(calendar.get(), UCAL_DATE, &status);
    if (U_FAILURE(status))
        return {};
    // This undoes icuMonthOf: index 4 becomes month 5, index 5 becomes 5L, and index 6 stays month
    // 6.
    if (isHebrew(type_))
        return month == 5 ? Day{5, true, day} : Day{month < 5 ? month + 1 : month, false, day};
    return {month + 1, leap, day};
}

int IcsRuleCalendar::longestOf(int month) const {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, int> found;
    const std::lock_guard lock(mutex);
    auto key = std::pair(type_, month);
    if (auto known = found.find(key); known != found.end())
        return known->second;
    auto calendar = openedCalendar(type_);
    int longest = 0;
    if (calendar) {
        UErrorCode status = U_ZERO_ERROR;
        ucal_setMillis(calendar.get(), noonOfDay(CalendarDate::unchecked(2000, 1, 1)), &status);
        auto firstYear = ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status);
        auto icuMonth = icuMonthOf(type_, month);
        // The walk begins in the calendar's year that holds 1 January 2000 and stops early once a
        // month reaches the calendar's greatest length, since no later year could raise the
        // result. A month found in none of these years leaves 0, so no day fits in it.
        for (int year = firstYear; year < firstYear + 40 && longest < longestMonth_; ++year) {
            ucal_clear(calendar.get());
            ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, year);
            ucal_set(calendar.get(), UCAL_MONTH, icuMonth);
            ucal_set(calendar.get(), UCAL_IS_LEAP_MONTH, 0);
            ucal_set(calendar.get(), UCAL_DATE, 1);
            // A month a year lacks (Adar I in a common year) moves to the next.
            if (ucal_get(calendar.get(), UCAL_MONTH, &status) != icuMonth)
                continue;
            // The actual maximum is the length of this month in this year, unlike the limits over
            // all years that the constructor reads.
            auto days =
                ucal_getLimit(calendar.get(), UCAL_DAY_OF_MONTH, UCAL_ACTUAL_MAXIMUM, &status);
            if (U_SUCCESS(status))
                longest = std::max(longest, int(days));
        }
    }
    found.emplace(key, longest);
    return longest;
}

} // namespace norvalle
