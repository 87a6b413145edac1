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
    UErrorCode status = U_ZERO_ERROR;
    auto locale = "en@calendar=" + type;
    RuleCalendar calendar(ucal_open(u"UTC", -1, locale.c_str(), UCAL_DEFAULT, &status));
    return U_SUCCESS(status) ? std::move(calendar) : RuleCalendar();
}

UDate noonOfDay(CalendarDate date) {
    return (double(date.dayNumber) * 86400.0 + 43200.0) * 1000.0;
}

bool isHebrew(const std::string& type) {
    return type == "hebrew";
}

// ICU counts the Hebrew months from 0 with Adar I (5) in every year; rules count them
// from 1 as in a common year, Adar I being 5L.
int icuMonthOf(const std::string& type, int month) {
    return isHebrew(type) && month >= 6 ? month : month - 1;
}

} // namespace

IcsRuleCalendar::IcsRuleCalendar(const std::string& rscale) : type_("gregorian") {
    auto calendar = openedCalendar(calendarTypeOf(rscale));
    if (!calendar)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const char* type = ucal_getType(calendar.get(), &status);
    auto month = ucal_getLimit(calendar.get(), UCAL_DAY_OF_MONTH, UCAL_MAXIMUM, &status);
    auto year = ucal_getLimit(calendar.get(), UCAL_DAY_OF_YEAR, UCAL_MAXIMUM, &status);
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

bool IcsRuleCalendar::leapMonthComesRegularly(int month) const {
    return isHebrew(type_) && month == 5;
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
        for (int year = firstYear; year < firstYear + 40 && longest < longestMonth_; ++year) {
            ucal_clear(calendar.get());
            ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, year);
            ucal_set(calendar.get(), UCAL_MONTH, icuMonth);
            ucal_set(calendar.get(), UCAL_IS_LEAP_MONTH, 0);
            ucal_set(calendar.get(), UCAL_DATE, 1);
            // A month a year lacks (Adar I in a common year) moves to the next.
            if (ucal_get(calendar.get(), UCAL_MONTH, &status) != icuMonth)
                continue;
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
