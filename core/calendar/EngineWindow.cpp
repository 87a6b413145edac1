/*
 * Derives the dates of the current cycle from the schedule, the history and the lead time.
 * Seasonal schedules take their own path through seasonWindow, while the others go through dueDay,
 * which gives either one due day or a finished window saying that input is needed or nothing more
 * comes. Booking opens ahead of the due day or season, but not before the last closing day, and
 * momentEndOf then sets the last day that still counts as in time.
 */
#include "core/calendar/EngineWindow.hpp"

#include "core/base/CheckedArithmetic.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <algorithm>

namespace norvalle::Engine {

namespace {

// Equal days make a one-day season, not a wrapping one. From 1 November to 28 February wraps,
// since month 2 is below month 11.
bool wrapsYear(MonthDay start, MonthDay end) {
    return end.month < start.month || (end.month == start.month && end.day < start.day);
}

Window endedWindow() {
    Window window;
    window.ended = true;
    return window;
}

Window needsInputWindow() {
    Window window;
    window.needsInput = true;
    return window;
}

// Due day of the three kinds that count from a single due day; nullopt with the
// window to return as it is when the schedule asks for input or has ended.
struct DueOrStop {
    std::optional<CalendarDate> due;
    Window stop;
};

DueOrStop dueDay(const EngineInput& input, const History& occurrences, std::int64_t leadTime,
                 std::optional<CalendarDate> last) {
    const Schedule& schedule = input.tracker.rule.schedule;
    const CalendarDate start = input.tracker.startDate;
    if (const Schedule::Interval* interval = schedule.asInterval()) {
        if (last) {
            // A zero step would make the cycle due again on the very day it closed, so the
            // schedule ends instead.
            if (!isForwardStep(interval->every)) {
                return {std::nullopt, endedWindow()};
            }
            // Counts from the last closing, not from the planned day: done on 3 March with a
            // 14-day step gives 17 March. After a skip, the skipped due day is the base.
            return {last->adding(interval->every), {}};
        }
        if (auto due = input.anchorDate(dueAnchorKey)) {
            return {due, {}};
        }
        // Adding the lead time lets booking open on the start date itself: start 1 June and lead
        // 10 give a due day of 11 June, and window() takes the 10 days off again.
        return {start.addingDays(leadTime), {}};
    }
    if (const Schedule::Anchor* anchor = schedule.asAnchor()) {
        const std::optional<CalendarDate> date = input.anchorDate(anchor->key);
        if (!date) {
            return {std::nullopt, needsInputWindow()};
        }
        for (const Occurrence& occurrence : occurrences) {
            // Only a completion recorded for this same anchor date uses it up; a skip does not,
            // and a changed anchor date opens a new cycle.
            if (occurrence.isDone() && occurrence.anchorValue == date) {
                return {std::nullopt, anchor->renew ? needsInputWindow() : endedWindow()};
            }
        }
        return {date->adding(anchor->offset), {}};
    }
    const bool anyDone =
        std::any_of(occurrences.begin(), occurrences.end(),
                    [](const Occurrence& occurrence) { return occurrence.isDone(); });
    // One completion finishes the remaining schedules, whereas a skipped occurrence does not.
    if (anyDone) {
        return {std::nullopt, endedWindow()};
    }
    return {start.addingDays(leadTime), {}};
}

CalendarDate momentEndOf(CalendarDate due, CalendarDate bookFrom, const Rule& rule) {
    if (rule.mode == Mode::task) {
        return due;
    }
    // Leaves room for the typical wait: due 30 June with a wait of 10 gives 20 June. If booking
    // opens only on 25 June, the moment ends that day, so it never ends before it begins.
    return std::max(due.addingDays(checked::subtract(0, rule.typicalWaitDays)), bookFrom);
}

Window seasonalWindow(const EngineInput& input, const History& occurrences,
                      const Schedule::Seasonal& season, std::optional<CalendarDate> last) {
    const Rule& rule = input.tracker.rule;
    const auto [seasonStart, seasonEnd] =
        seasonWindow(season.start, season.end, occurrences, input.today);
    CalendarDate bookFrom = seasonStart.addingDays(checked::subtract(0, rule.typicalWaitDays));
    // A season from 1 April with a wait of 14 opens for booking on 18 March; a closing on 25 March
    // moves that to 25 March.
    if (last && *last > bookFrom) {
        bookFrom = *last;
    }
    Window window;
    window.dueDate = seasonEnd;
    window.bookFrom = bookFrom;
    window.momentEnd = momentEndOf(seasonEnd, bookFrom, rule);
    window.seasonStart = seasonStart;
    return window;
}

} // namespace

std::optional<CalendarDate> lastClosedDate(const History& occurrences) {
    std::optional<CalendarDate> last;
    for (const Occurrence& occurrence : occurrences) {
        const std::optional<CalendarDate> day = closingDay(occurrence);
        if (day && (!last || *last < *day)) {
            last = day;
        }
    }
    return last;
}

std::pair<CalendarDate, CalendarDate> seasonWindow(MonthDay start, MonthDay end,
                                                   const History& occurrences, CalendarDate today) {
    const bool wraps = wrapsYear(start, end);
    // Seasons of different years never overlap, so each closing day rules out at
    // most one year and the search ends within taken.size() + 3 years.
    for (std::int64_t year = today.year() - 1;; ++year) {
        const CalendarDate first{CalendarDate::dayNumberOf(year, start.month, start.day)};
        const CalendarDate last{
            CalendarDate::dayNumberOf(wraps ? year + 1 : year, end.month, end.day)};
        const bool isTaken =
            std::any_of(occurrences.begin(), occurrences.end(), [&](const Occurrence& occurrence) {
                const std::optional<CalendarDate> day = closingDay(occurrence);
                return day && first <= *day && *day <= last;
            });
        // A season whose last day is today is still offered.
        if (isTaken || last < today) {
            continue;
        }
        return {first, last};
    }
}

std::int64_t derivedLeadTime(const Rule& rule) {
    std::int64_t half = EngineConfig::leadSpreadCapDays;
    if (const Schedule::Interval* interval = rule.schedule.asInterval()) {
        // Whole-day division rounds down, so an interval of about 7 days adds 3 at most.
        half = std::min(interval->every.approximateDays() / 2, EngineConfig::leadSpreadCapDays);
    }
    const std::int64_t sum = checked::add(rule.typicalWaitDays, half);
    return std::clamp<std::int64_t>(sum, 0, EngineConfig::maxLeadTimeDays);
}

std::int64_t leadTime(const Tracker& tracker) {
    return tracker.leadTimeDays ? *tracker.leadTimeDays : derivedLeadTime(tracker.rule);
}

bool isForwardStep(const DateDuration& step) {
    // Months and days of one sign move a day that way or leave it; only mixed
    // signs need the calendar (a month on, then 30 days back).
    const std::int64_t months = step.totalMonths();
    const std::int64_t days = step.totalDays();
    if (months >= 0 && days >= 0) {
        return months > 0 || days > 0;
    }
    if (months <= 0 && days <= 0) {
        return false;
    }
    // Measuring from one fixed day gives a step the same answer whatever today is.
    const CalendarDate origin{0};
    return origin.adding(step) > origin;
}

Window window(const EngineInput& input, std::int64_t leadTime) {
    return window(input, input.occurrences, leadTime, lastClosedDate(input.occurrences));
}

Window window(const EngineInput& input, const History& occurrences, std::int64_t leadTime,
              std::optional<CalendarDate> last) {
    const Rule& rule = input.tracker.rule;
    if (const Schedule::Seasonal* season = rule.schedule.asSeasonal()) {
        return seasonalWindow(input, occurrences, *season, last);
    }
    DueOrStop due = dueDay(input, occurrences, leadTime, last);
    if (!due.due) {
        return due.stop;
    }
    Window window;
    window.dueDate = due.due;
    CalendarDate bookFrom = due.due->addingDays(checked::subtract(0, leadTime));
    // Due 20 May with a lead of 14 gives 6 May; a closing on 10 May raises it to 10 May and sets
    // bookNow. Equal days leave the flag off.
    if (last && bookFrom < *last) {
        bookFrom = *last;
        window.bookNow = true;
    }
    window.bookFrom = bookFrom;
    // Takes bookFrom after it was raised, because the end of the moment is bounded by it.
    window.momentEnd = momentEndOf(*due.due, bookFrom, rule);
    return window;
}

} // namespace norvalle::Engine
