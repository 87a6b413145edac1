// Daily and weekly rules with BYSETPOS, weekly rules with a week start of their own, yearly
// rules by week number and yearly rules by month days and weekdays, followed by whole periods.
#include "app/services/IcsWeekRuleWalk.hpp"

#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsWallSeconds.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace norvalle {

namespace {

constexpr std::int64_t lastYearFollowed = 9999;

// libical's weekday (Sunday 1 ... Saturday 7) as Monday 1 ... Sunday 7.
int isoWeekdayOfLibical(int libicalWeekday) {
    return libicalWeekday == 1 ? 7 : libicalWeekday - 1;
}

std::int64_t floorDividedDays(std::int64_t value, std::int64_t by) {
    return value / by - (value % by != 0 && (value < 0) != (by < 0) ? 1 : 0);
}

std::int64_t isoWeekdayOfDay(std::int64_t day) {
    return CalendarDate{day}.weekday();
}

} // namespace

bool IcsWeekRuleWalk::follows(const icalrecurrencetype& rule) {
    bool gregorian = rule.rscale == nullptr || rule.rscale[0] == '\0' ||
                     strcasecmp(rule.rscale, "GREGORIAN") == 0;
    if (!gregorian || rule.skip != ICAL_SKIP_OMIT)
        return false;
    if (icsListLength(rule.by_year_day) > 0)
        return false;
    for (int day : icsListValues(rule.by_day))
        if (icalrecurrencetype_day_position(short(day)) != 0)
            return false;
    for (int month : icsListValues(rule.by_month))
        if (icalrecurrencetype_month_is_leap(short(month)))
            return false;
    bool ownWeekStart =
        rule.week_start != ICAL_NO_WEEKDAY && rule.week_start != ICAL_MONDAY_WEEKDAY;
    bool monthDays = icsListLength(rule.by_month_day) > 0;
    if (rule.freq == ICAL_DAILY_RECURRENCE)
        return icsListLength(rule.by_week_no) == 0 && icsListLength(rule.by_set_pos) > 0;
    if (rule.freq == ICAL_WEEKLY_RECURRENCE)
        return !monthDays && icsListLength(rule.by_week_no) == 0 &&
               (icsListLength(rule.by_set_pos) > 0 || (rule.interval > 1 && ownWeekStart));
    if (rule.freq != ICAL_YEARLY_RECURRENCE)
        return false;
    if (icsListLength(rule.by_week_no) > 0)
        return true;
    return monthDays && icsListLength(rule.by_month) == 0 && icsListLength(rule.by_day) > 0;
}

IcsWeekRuleWalk::IcsWeekRuleWalk(const icalrecurrencetype& rule, const icaltimetype& start,
                                 IcsRuleSteps& steps)
    : rule_(rule), start_(start), steps_(steps) {
    if (rule.week_start != ICAL_NO_WEEKDAY)
        weekStart_ = isoWeekdayOfLibical(int(rule.week_start));
    startDay_ = floorDividedDays(wallSecondsOf(start), secondsPerDay);
    firstWeekDay_ = startDay_ - (isoWeekdayOfDay(startDay_) - weekStart_ + 7) % 7;
    auto listOr = [](std::vector<int> values, int own) {
        if (values.empty())
            values.push_back(own);
        return values;
    };
    if (start.is_date) {
        times_.push_back(0);
        return;
    }
    for (int hour : listOr(icsListValues(rule.by_hour), start.hour))
        for (int minute : listOr(icsListValues(rule.by_minute), start.minute))
            for (int second : listOr(icsListValues(rule.by_second), start.second))
                if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
                    second <= 60)
                    times_.push_back(hour * 3600 + minute * 60 + std::min(second, 59));
    std::sort(times_.begin(), times_.end());
    times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
}

std::int64_t IcsWeekRuleWalk::periodIndexOf(std::int64_t wall) const {
    auto day = floorDividedDays(wall, secondsPerDay);
    auto interval = std::max<std::int64_t>(rule_.interval, 1);
    if (rule_.freq == ICAL_DAILY_RECURRENCE)
        return floorDividedDays(day - startDay_, interval);
    if (rule_.freq == ICAL_WEEKLY_RECURRENCE)
        return floorDividedDays(day - firstWeekDay_, 7 * interval);
    return floorDividedDays(CalendarDate{day}.year() - start_.year, interval);
}

namespace {

// The weekdays the rule names, Monday 1 ... Sunday 7. Where it names none: every day for
// a rule by month days, which give the days; else DTSTART's weekday.
std::vector<int> ruleWeekdaysOf(const icalrecurrencetype& rule, const icaltimetype& start) {
    std::vector<int> weekdays;
    for (int day : icsListValues(rule.by_day))
        weekdays.push_back(
            isoWeekdayOfLibical(int(icalrecurrencetype_day_day_of_week(short(day)))));
    if (!weekdays.empty())
        return weekdays;
    if (icsListLength(rule.by_month_day) > 0)
        return {1, 2, 3, 4, 5, 6, 7};
    return {
        int(CalendarDate{CalendarDate::dayNumberOf(start.year, start.month, start.day)}.weekday())};
}

} // namespace

std::vector<std::int64_t> IcsWeekRuleWalk::daysOfWeek(std::int64_t firstDay) {
    std::vector<std::int64_t> days;
    for (int weekday : ruleWeekdaysOf(rule_, start_))
        days.push_back(firstDay + (weekday - weekStart_ + 7) % 7);
    return days;
}

// The day `day` where it is one of the rule's month days (negative ones counted from the
// month's end) and weekdays: BYMONTHDAY and BYDAY only limit a daily rule's days.
std::vector<std::int64_t> IcsWeekRuleWalk::daysOfDay(std::int64_t day) {
    CalendarDate date{day};
    auto length = CalendarDate::daysInMonth(date.year(), date.month());
    auto monthDays = icsListValues(rule_.by_month_day);
    bool onMonthDay =
        monthDays.empty() || std::any_of(monthDays.begin(), monthDays.end(), [&](int number) {
            return number == date.day() || number == date.day() - length - 1;
        });
    auto weekdays = icsListValues(rule_.by_day);
    bool onWeekday =
        weekdays.empty() || std::any_of(weekdays.begin(), weekdays.end(), [&](int weekday) {
            return isoWeekdayOfLibical(int(icalrecurrencetype_day_day_of_week(short(weekday)))) ==
                   int(date.weekday());
        });
    if (onMonthDay && onWeekday)
        return {day};
    return {};
}

// The days of `year` in the weeks the rule numbers, week 1 being the first week (from the
// rule's week start) that holds four days of its year; a week at the turn of the year is
// week 1 of the next or the last of the one before, and gives only its days of `year`.
std::vector<std::int64_t> IcsWeekRuleWalk::daysOfYear(std::int64_t year) {
    auto firstWeekOf = [&](std::int64_t y) {
        auto january = CalendarDate::dayNumberOf(y, 1, 1);
        auto weekStart = january - (isoWeekdayOfDay(january) - weekStart_ + 7) % 7;
        return january - weekStart <= 3 ? weekStart : weekStart + 7;
    };
    auto first = CalendarDate::dayNumberOf(year, 1, 1);
    auto end = CalendarDate::dayNumberOf(year + 1, 1, 1);
    auto weekdays = ruleWeekdaysOf(rule_, start_);
    std::vector<std::int64_t> days;
    for (std::int64_t weekYear = year - 1; weekYear <= year + 1; ++weekYear) {
        auto week1 = firstWeekOf(weekYear);
        auto weeks = (firstWeekOf(weekYear + 1) - week1) / 7;
        for (int number : icsListValues(rule_.by_week_no)) {
            std::int64_t week = number > 0 ? number : weeks + 1 + number;
            if (week < 1 || week > weeks)
                continue;
            for (int weekday : weekdays) {
                auto day = week1 + (week - 1) * 7 + (weekday - weekStart_ + 7) % 7;
                if (day >= first && day < end)
                    days.push_back(day);
            }
        }
    }
    return days;
}

// The days of `year` that are the rule's month days (negative ones counted from the month's
// end) in every month and fall on one of its weekdays.
std::vector<std::int64_t> IcsWeekRuleWalk::monthDaysOfYear(std::int64_t year) {
    auto weekdays = ruleWeekdaysOf(rule_, start_);
    std::vector<std::int64_t> days;
    for (int month = 1; month <= 12; ++month) {
        auto first = CalendarDate::dayNumberOf(year, month, 1);
        auto length = CalendarDate::daysInMonth(year, month);
        for (int number : icsListValues(rule_.by_month_day)) {
            std::int64_t day = number > 0 ? number : length + 1 + number;
            if (number == 0 || day < 1 || day > length)
                continue;
            auto dayNumber = first + day - 1;
            if (std::find(weekdays.begin(), weekdays.end(), int(isoWeekdayOfDay(dayNumber))) !=
                weekdays.end())
                days.push_back(dayNumber);
        }
    }
    return days;
}

std::vector<icaltimetype> IcsWeekRuleWalk::startsOfPeriod(std::int64_t index) {
    auto interval = std::max<std::int64_t>(rule_.interval, 1);
    auto year = start_.year + index * interval;
    std::vector<std::int64_t> days;
    if (rule_.freq == ICAL_DAILY_RECURRENCE) {
        days = daysOfDay(startDay_ + index * interval);
    } else if (rule_.freq == ICAL_WEEKLY_RECURRENCE) {
        days = daysOfWeek(firstWeekDay_ + index * interval * 7);
    } else if (icsListLength(rule_.by_month_day) == 0) {
        days = daysOfYear(year);
    } else {
        days = monthDaysOfYear(year);
        // Month days limit the days of the weeks a rule lists, as RFC 5545's table has
        // them once BYWEEKNO has expanded the year.
        if (icsListLength(rule_.by_week_no) > 0) {
            auto inWeeks = daysOfYear(year);
            std::erase_if(days, [&](std::int64_t day) {
                return std::find(inWeeks.begin(), inWeeks.end(), day) == inWeeks.end();
            });
        }
    }
    auto months = icsListValues(rule_.by_month);
    if (!months.empty())
        std::erase_if(days, [&](std::int64_t day) {
            return std::find(months.begin(), months.end(), int(CalendarDate{day}.month())) ==
                   months.end();
        });
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    steps_.take(1 + std::int64_t(days.size() * times_.size()));
    std::vector<std::int64_t> walls;
    for (auto day : days)
        for (auto time : times_)
            walls.push_back(day * secondsPerDay + time);
    auto positions = icsListValues(rule_.by_set_pos);
    if (!positions.empty()) {
        std::vector<std::int64_t> picked;
        auto count = std::int64_t(walls.size());
        for (int position : positions) {
            auto at = position > 0 ? position - 1 : count + position;
            if (position != 0 && at >= 0 && at < count)
                picked.push_back(walls[std::size_t(at)]);
        }
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        walls = std::move(picked);
    }
    auto startWall = wallSecondsOf(start_);
    std::vector<icaltimetype> starts;
    for (auto wall : walls)
        if (wall >= startWall)
            starts.push_back(wallTimeAt(wall, start_));
    return starts;
}

void IcsWeekRuleWalk::follow(std::int64_t from, std::int64_t to, const Visit& visit) {
    std::int64_t index = rule_.count > 0 ? 0 : std::max<std::int64_t>(0, periodIndexOf(from) - 1);
    std::int64_t given = 0;
    auto lastWall = CalendarDate::dayNumberOf(lastYearFollowed + 1, 1, 1) * secondsPerDay;
    auto interval = std::max<std::int64_t>(rule_.interval, 1);
    for (;; ++index) {
        auto periodStart =
            rule_.freq == ICAL_DAILY_RECURRENCE ? (startDay_ + index * interval) * secondsPerDay
            : rule_.freq == ICAL_WEEKLY_RECURRENCE
                ? (firstWeekDay_ + index * interval * 7) * secondsPerDay
                : CalendarDate::dayNumberOf(start_.year + index * interval, 1, 1) * secondsPerDay;
        if (periodStart >= std::min(to, lastWall) || steps_.spent())
            return;
        for (const auto& start : startsOfPeriod(index)) {
            if (steps_.spent() || wallSecondsOf(start) >= to || !visit(start))
                return;
            if (rule_.count > 0 && ++given >= rule_.count)
                return;
        }
    }
}

} // namespace norvalle
