/*
 * Turns the BY lists of a rule into sets that can be tested quickly, once, in the constructor:
 * bitsets for the days and a list of second ranges for the times. A day must pass each list that
 * is present, while an absent list limits nothing. The search for an admitted day tries one day
 * after another against those sets and charges the days it looked at to the caller's step budget.
 */
#include "app/services/IcsRuleFilter.hpp"

#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsWallSeconds.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace norvalle {

namespace {

// 57 is 28 + 1 + 28: wherever a century year without a leap day falls among them, a run of 28
// years remains on one side of it.
constexpr int yearsHoldingEveryDay = 57;

// Sets `value` in `fromStart` or, negative, its distance from the end in `fromEnd`.
template <std::size_t size>
void setCounted(int value, std::bitset<size>& fromStart, std::bitset<size>& fromEnd) {
    // Zero and values too large for the set are dropped, which also keeps std::bitset::set from
    // throwing. A value of -1 sets bit 1 of `fromEnd`, the last day.
    auto magnitude = std::size_t(std::abs(value));
    if (magnitude == 0 || magnitude >= size)
        return;
    (value > 0 ? fromStart : fromEnd).set(magnitude);
}

// Whether day `n` of `length` days is set counted from the start or from the end.
template <std::size_t size>
bool countedHolds(std::int64_t n, std::int64_t length, const std::bitset<size>& fromStart,
                  const std::bitset<size>& fromEnd) {
    // Day 28 of a 30-day month is 30 - 28 + 1 = 3 from the end, so BYMONTHDAY=-3 matches it. `n`
    // must lie in [1, length], and `length` below `size`, or test() throws.
    auto fromLast = length - n + 1; // [1, length]
    return fromStart.test(std::size_t(n)) || fromEnd.test(std::size_t(fromLast));
}

bool stepsBelow(icalrecurrencetype_frequency freq, icalrecurrencetype_frequency unit) {
    auto rank = [](icalrecurrencetype_frequency f) {
        switch (f) {
        case ICAL_SECONDLY_RECURRENCE:
            return 0;
        case ICAL_MINUTELY_RECURRENCE:
            return 1;
        case ICAL_HOURLY_RECURRENCE:
            return 2;
        default:
            return 3;
        }
    };
    return rank(freq) < rank(unit);
}

// The values in [0, limit), sorted; every one of them when `values` does not limit.
std::set<int> openValues(bool limits, const std::vector<int>& values, int limit) {
    std::set<int> open;
    for (int value = 0; value < limit; ++value)
        if (!limits || std::find(values.begin(), values.end(), value) != values.end())
            open.insert(value);
    return open;
}

} // namespace

IcsRuleFilter::IcsRuleFilter(const icalrecurrencetype& rule) {
    for (int month : icsListValues(rule.by_month)) {
        // The flag is set even when the value is then dropped, so a list of nothing but unusable
        // values closes all days instead of none.
        hasMonths_ = true;
        auto plain = icalrecurrencetype_month_month(short(month));
        if (plain >= 1 && plain <= 12)
            months_.set(std::size_t(plain));
    }
    for (int day : icsListValues(rule.by_month_day)) {
        hasMonthDays_ = true;
        setCounted(day, monthDays_, monthDaysFromEnd_);
    }
    for (int day : icsListValues(rule.by_year_day)) {
        hasYearDays_ = true;
        setCounted(day, yearDays_, yearDaysFromEnd_);
    }
    for (int day : icsListValues(rule.by_day)) {
        // The position is left out, so 2MO admits every Monday; that is wider than the rule, as
        // the class allows.
        hasWeekdays_ = true;
        // libical counts 1 for Sunday ... 7 for Saturday.
        auto weekday = int(icalrecurrencetype_day_day_of_week(short(day)));
        if (weekday >= 1 && weekday <= 7)
            weekdays_.set(std::size_t(weekday == 1 ? 7 : weekday - 1));
    }

    auto hours = icsListValues(rule.by_hour);
    auto minutes = icsListValues(rule.by_minute);
    // A list limits the times only when the rule's step is shorter than the list's unit: a
    // minutely rule is narrowed by BYHOUR but not by BYMINUTE.
    bool byHour = stepsBelow(rule.freq, ICAL_HOURLY_RECURRENCE) && !hours.empty();
    bool byMinute = stepsBelow(rule.freq, ICAL_MINUTELY_RECURRENCE) && !minutes.empty();
    if (!byHour && !byMinute) {
        stretches_.push_back({0, secondsPerDay});
        return;
    }
    // An hour stands as one stretch when the minutes do not limit it.
    auto openMinutes = byMinute ? openValues(true, minutes, 60) : std::set<int>{0};
    std::int64_t length = byMinute ? 60 : 3600;
    for (int hour : openValues(byHour, hours, 24)) {
        for (int minute : openMinutes) {
            std::int64_t from = hour * 3600 + minute * 60;
            // Both sets are ascending, so touching ranges meet here and are joined: 9:59 ends at
            // 36000, where 10:00 begins. When a limiting list has no value in range, no stretch is
            // made at all.
            if (!stretches_.empty() && stretches_.back().to == from)
                stretches_.back().to = from + length;
            else
                stretches_.push_back({from, from + length});
        }
    }
}

bool IcsRuleFilter::admitsDay(CalendarDate day) const {
    auto [year, month, dayOfMonth] = day.components();
    if (hasMonths_ && !months_.test(std::size_t(month)))
        return false;
    if (hasWeekdays_ && !weekdays_.test(std::size_t(day.weekday())))
        return false;
    if (hasMonthDays_ && !countedHolds(dayOfMonth, CalendarDate::daysInMonth(year, month),
                                       monthDays_, monthDaysFromEnd_))
        return false;
    if (hasYearDays_) {
        auto yearDay = day.daysSince(CalendarDate::unchecked(year, 1, 1)) + 1; // [1, 366]
        auto length = CalendarDate::isLeapYear(year) ? 366 : 365;
        if (!countedHolds(yearDay, length, yearDays_, yearDaysFromEnd_))
            return false;
    }
    return true;
}

bool IcsRuleFilter::admitsSomeDayFrom(CalendarDate first, IcsRuleSteps& steps) const {
    auto last = first.addingYears(yearsHoldingEveryDay);
    auto affordable = steps.left();
    std::int64_t looked = 0;
    for (auto day = first; day < last; day = day.addingDays(1)) {
        // The budget is checked before a day is looked at, so with no steps left none is tried.
        // This exit asks for one step more than remained; the other two take just the days looked
        // at.
        if (looked == affordable) {
            steps.take(affordable + 1);
            return false;
        }
        ++looked;
        if (admitsDay(day)) {
            steps.take(looked);
            return true;
        }
    }
    steps.take(looked);
    return false;
}

} // namespace norvalle
