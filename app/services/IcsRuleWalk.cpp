#include "app/services/IcsRuleWalk.hpp"

#include "app/services/IcsDateRuleTimes.hpp"
#include "app/services/IcsRuleLists.hpp"
#include "app/services/IcsRuleRefusal.hpp"
#include "app/services/IcsWallSeconds.hpp"
#include "app/services/IcsWeekRuleWalk.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace norvalle {

namespace {

// libical gives no start from this wall time on.
const std::int64_t pastLibicalYear =
    CalendarDate::dayNumberOf(lastYearOfLibical + 1, 1, 1) * secondsPerDay;
// Nothing is walked from this wall time on.
const std::int64_t pastLastYear =
    CalendarDate::dayNumberOf(lastYearWalked + 1, 1, 1) * secondsPerDay;

// 400 Gregorian years: 365 days each, a leap day every 4 years but every 100, and every
// 400 again. They are whole weeks, so that each date falls on the same weekday a cycle on.
constexpr std::int64_t gregorianCycleDays = 400 * 365 + 100 - 4 + 1;
static_assert(gregorianCycleDays % 7 == 0);
constexpr std::int64_t gregorianCycle = gregorianCycleDays * secondsPerDay;
// Walks from this wall time on (2183-01-01) are moved by whole cycles into the one
// before it, which ends 400 years before libical's last year does.
const std::int64_t firstShiftedWall = pastLibicalYear - gregorianCycle;

// Admitted days that touch are walked as one stretch up to this length, so that the
// days ahead are looked at only shortly before they are walked.
constexpr std::int64_t longestStretch = 64 * secondsPerDay;

// libical computes each candidate of another calendar through ICU, a day or a week of
// the Chinese calendar costing as long as about 128 seconds of a Gregorian rule: each
// is taken as that many steps.
constexpr std::int64_t otherCalendarCost = 128;

// Spans reckoned from a budget stop here (some 30 million years), far past libical's
// last year, so that no budget a caller gives overflows them.
constexpr std::int64_t longestSpan = std::int64_t(1) << 50;

// The seconds of the units libical steps by, from the second to the day.
constexpr std::int64_t unitSeconds[] = {1, 60, 3600, secondsPerDay};

struct FreeIterator {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, FreeIterator>;

// The rank of the rule's step among unitSeconds; none for weeks, months and years.
std::optional<int> unitOf(icalrecurrencetype_frequency freq) {
    switch (freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return 0;
    case ICAL_MINUTELY_RECURRENCE:
        return 1;
    case ICAL_HOURLY_RECURRENCE:
        return 2;
    case ICAL_DAILY_RECURRENCE:
        return 3;
    default:
        return std::nullopt;
    }
}

// The days of a week, month or year, as they count toward the work of a step.
std::int64_t nominalDays(icalrecurrencetype_frequency freq) {
    switch (freq) {
    case ICAL_WEEKLY_RECURRENCE:
        return 7;
    case ICAL_MONTHLY_RECURRENCE:
        return 28;
    default:
        return 365;
    }
}

bool gregorian(const icalrecurrencetype& rule) {
    return !rule.rscale || !*rule.rscale || strcasecmp(rule.rscale, "GREGORIAN") == 0;
}

// `time` moved `shift` seconds earlier, in its own kind; a null time stays null.
icaltimetype movedEarlier(const icaltimetype& time, std::int64_t shift) {
    if (shift == 0 || icaltime_is_null_time(time))
        return time;
    return wallTimeAt(wallSecondsOf(time) - shift, time);
}

} // namespace

std::int64_t IcsRuleWalk::Pace::stepsIn(std::int64_t span) const {
    return (std::max<std::int64_t>(span, 0) + stride - 1) / stride * perStride;
}

std::int64_t IcsRuleWalk::Pace::spanOf(std::int64_t steps) const {
    return std::min(std::max<std::int64_t>(steps, 0) / perStride, longestSpan / stride) * stride;
}

// libical runs the list of the rule's own unit (BYMINUTE of a minutely rule) once per
// unit above it, whatever the interval; lists of smaller units multiply each step.
IcsRuleWalk::Pace IcsRuleWalk::paceOf(const icalrecurrencetype& rule) {
    std::int64_t interval = std::max<std::int64_t>(rule.interval, 1);
    auto cost = gregorian(rule) ? 1 : otherCalendarCost;
    auto unit = unitOf(rule.freq);
    if (!unit) {
        auto length = nominalDays(rule.freq) * secondsPerDay * interval;
        // A week looks at each of its listed days, hours, minutes and seconds.
        if (rule.freq == ICAL_WEEKLY_RECURRENCE)
            cost *= std::max<std::int64_t>(icsListLength(rule.by_day), 1) *
                    std::max<std::int64_t>(icsListLength(rule.by_hour), 1) *
                    std::max<std::int64_t>(icsListLength(rule.by_minute), 1) *
                    std::max<std::int64_t>(icsListLength(rule.by_second), 1);
        return {length, cost, length, length};
    }
    const std::int64_t lists[] = {icsListLength(rule.by_second), icsListLength(rule.by_minute),
                                  icsListLength(rule.by_hour)};
    std::int64_t perStep = cost;
    for (int smaller = 0; smaller < *unit; ++smaller)
        perStep *= std::max<std::int64_t>(lists[smaller], 1);
    auto phase = unitSeconds[*unit] * interval;
    if (*unit < 3 && lists[*unit] > 0) {
        auto above = unitSeconds[*unit + 1];
        return {above, lists[*unit] * perStep, above, phase};
    }
    return {phase, perStep, unitSeconds[*unit], phase};
}

IcsRuleWalk::IcsRuleWalk(const icalrecurrencetype& rule, const icaltimetype& start,
                         IcsRuleSteps& steps)
    : rule_(rule), pieceRule_(rule), start_(start), steps_(steps), filter_(rule),
      pace_(paceOf(rule)), startWall_(wallSecondsOf(start)), counts_(rule.count > 0),
      countLeft_(rule.count) {
    pieceRule_.count = 0;
    if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE)
        pieceRule_.by_hour[0] = ICAL_RECURRENCE_ARRAY_MAX;
    if (rule.freq == ICAL_SECONDLY_RECURRENCE)
        pieceRule_.by_minute[0] = ICAL_RECURRENCE_ARRAY_MAX;
    if (searchesPeriodsItself() && !gregorian(rule)) {
        IcsRuleCalendar calendar(rule.rscale);
        leapMonths_ = icsLeapMonthsAsked(
            rule, calendar.dayOf(CalendarDate::unchecked(start.year, start.month, start.day)));
        if (!leapMonths_.empty())
            calendar_ = calendar;
    }
}

void IcsRuleWalk::follow(std::int64_t from, std::int64_t to, const Visit& visit) {
    if (steps_.spent() || icsRuleRefusal(rule_, start_))
        return;
    if (IcsWeekRuleWalk::follows(rule_)) {
        IcsWeekRuleWalk(rule_, start_, steps_).follow(from, to, visit);
        return;
    }
    // Days of another calendar, or days moved by SKIP, are not the filter's to judge.
    bool judged = gregorian(rule_) && rule_.skip == ICAL_SKIP_OMIT;
    if (judged && givesDatesOfTimes()) {
        followDates(from, to, visit);
        return;
    }
    auto firstDay = CalendarDate{floorTo(startWall_, secondsPerDay) / secondsPerDay};
    if (judged && !filter_.admitsSomeDayFrom(firstDay, steps_))
        return;
    if (walkedByDays())
        followByDays(from, to, visit);
    else if (walkedByPeriods())
        followPeriods(from, to, visit);
    else if (walkedFromNearby())
        followFromNearby(from, to, visit);
    else
        followFrom(startWall_, to, visit);
}

// Rules of other calendars are followed as they stand.
bool IcsRuleWalk::walkedByDays() const {
    return unitOf(rule_.freq) && gregorian(rule_) && rule_.skip == ICAL_SKIP_OMIT &&
           rule_.interval >= 1 && rule_.count >= 0;
}

// A weekly rule stands the same at each of its whole intervals after DTSTART, as does a
// monthly or yearly one that gives at most one start a period from a day every month
// has: without COUNT to count from there, they are walked from one of them shortly
// before the asked time.
bool IcsRuleWalk::walkedByPeriods() const {
    if (!gregorian(rule_) || rule_.skip != ICAL_SKIP_OMIT || rule_.interval < 1 || rule_.count != 0)
        return false;
    if (rule_.freq == ICAL_WEEKLY_RECURRENCE)
        return true;
    bool monthsOrYears =
        rule_.freq == ICAL_MONTHLY_RECURRENCE || rule_.freq == ICAL_YEARLY_RECURRENCE;
    return monthsOrYears && start_.day <= 28 && givesOneStartAPeriodAtMost();
}

// libical's icalrecur_iterator_set_start moves the iterator of a monthly or yearly rule
// of another calendar to the month or year of the time it is given, expanded as it is
// when walked from DTSTART: checked against the walk from DTSTART for rules of every
// month or year, but not for others, whose phase it drops, nor for rules with COUNT,
// which it refuses, or with SKIP, whose days moved in from the period before it misses.
bool IcsRuleWalk::walkedFromNearby() const {
    bool monthsOrYears =
        rule_.freq == ICAL_MONTHLY_RECURRENCE || rule_.freq == ICAL_YEARLY_RECURRENCE;
    return monthsOrYears && !gregorian(rule_) && rule_.skip == ICAL_SKIP_OMIT &&
           rule_.interval == 1 && rule_.count == 0;
}

// Each month or year of another calendar costs libical as much as a few days of it:
// the rule is walked from two of its periods before the asked time, at DTSTART's time of
// day, so that the period holding that time is expanded whole.
void IcsRuleWalk::followFromNearby(std::int64_t from, std::int64_t to, const Visit& visit) {
    auto early = 2 * pace_.period;
    if (from <= startWall_ + early) {
        followFrom(startWall_, to, visit);
        return;
    }
    auto origin = startWall_ + floorTo(from - early - startWall_, secondsPerDay);
    // A series that ended before gives nothing there.
    if (!icaltime_is_null_time(rule_.until) && origin > wallSecondsOf(rule_.until)) {
        steps_.take();
        return;
    }
    followFrom(origin, to, visit);
}

// Monthly and yearly rules whose days libical alone tells: of another calendar, or with
// SKIP.
bool IcsRuleWalk::searchesPeriodsItself() const {
    bool monthsOrYears =
        rule_.freq == ICAL_MONTHLY_RECURRENCE || rule_.freq == ICAL_YEARLY_RECURRENCE;
    return monthsOrYears && (!gregorian(rule_) || rule_.skip != ICAL_SKIP_OMIT);
}

bool IcsRuleWalk::givesOneStartAPeriodAtMost() const {
    bool unlisted = icsListLength(rule_.by_second) == 0 && icsListLength(rule_.by_minute) == 0 &&
                    icsListLength(rule_.by_hour) == 0 && icsListLength(rule_.by_year_day) == 0 &&
                    icsListLength(rule_.by_week_no) == 0 && icsListLength(rule_.by_set_pos) == 0;
    auto days = icsListLength(rule_.by_day);
    bool oneDay = days == 0 || (days == 1 && icalrecurrencetype_day_position(rule_.by_day[0]) != 0);
    return unlisted && oneDay && icsListLength(rule_.by_month_day) <= 1 &&
           icsListLength(rule_.by_month) <= 1;
}

void IcsRuleWalk::followPeriods(std::int64_t from, std::int64_t to, const Visit& visit) {
    auto lower = std::max(from, startWall_);
    auto upper = std::min(to, pastLastYear);
    if (!icaltime_is_null_time(rule_.until))
        upper = std::min(upper, wallSecondsOf(rule_.until) + 1);
    // Pieces of a rule of dates end at whole days.
    if (start_.is_date)
        upper = ceilTo(upper, secondsPerDay);
    if (lower < upper)
        walkStretch(lower, upper, visit);
}

bool IcsRuleWalk::givesDatesOfTimes() const {
    return start_.is_date && rule_.freq != ICAL_DAILY_RECURRENCE && unitOf(rule_.freq);
}

// A date for each day of the rule of times libical walks for it (icsTimesOfDateRule),
// which is walked by days as a rule of times is.
void IcsRuleWalk::followDates(std::int64_t from, std::int64_t to, const Visit& visit) {
    auto times = icsTimesOfDateRule(rule_);
    if (!times)
        return;
    auto midnight = start_;
    midnight.is_date = 0;
    midnight.hour = midnight.minute = midnight.second = 0;
    std::optional<std::int64_t> lastDay;
    IcsRuleWalk(*times, midnight, steps_).follow(from, to, [&](const icaltimetype& time) {
        auto day = floorTo(wallSecondsOf(time), secondsPerDay);
        if (day == lastDay)
            return true;
        lastDay = day;
        return visit(wallTimeAt(day, start_));
    });
}

icalrecurrencetype IcsRuleWalk::endingAt(icalrecurrencetype rule, std::int64_t last) const {
    if (icaltime_is_null_time(rule.until) || wallSecondsOf(rule.until) > last)
        rule.until = wallTimeAt(last, start_);
    return rule;
}

// A call of libical's iterator looks at every period from the last start to the next,
// or on to its UNTIL when none comes: the walk ends at the asked end or where the steps
// left run out, whichever comes first, and each call is charged the periods it passed.
// The iterator starts at DTSTART, or is moved to `origin` (see walkedFromNearby).
void IcsRuleWalk::followFrom(std::int64_t origin, std::int64_t to, const Visit& visit) {
    // Only rules of another calendar start elsewhere than at DTSTART, and are not moved.
    auto shift = shiftFor(startWall_);
    auto asked = std::min({to, pastLastYear, reachFrom(startWall_)});
    auto affordable = origin + pace_.spanOf(steps_.left());
    auto end = std::min(asked, affordable);
    if (end <= origin) {
        // Nothing is asked for from there, or not a stride of the rule is paid for.
        if (affordable < asked)
            steps_.take(steps_.left() + 1);
        return;
    }
    auto last = start_.is_date ? floorTo(end - 1, secondsPerDay) : end - 1;
    auto rule = endingAt(rule_, last);
    auto moved = rule;
    moved.until = movedEarlier(rule.until, shift);
    Iterator iterator(icalrecur_iterator_new(moved, movedEarlier(start_, shift)));
    if (!iterator) {
        // libical makes the iterator of such a rule only once it has found a month or
        // year holding a day, searching up to year 20000: it found none, in a second or
        // (through the Chinese calendar) tens of seconds that no budget pays for. The
        // steps are spent, so that the file is not walked again until it changes.
        if (searchesPeriodsItself())
            steps_.take(steps_.left() + 1);
        return;
    }
    if (origin != startWall_ &&
        !icalrecur_iterator_set_start(iterator.get(), wallTimeAt(origin, start_))) {
        followFrom(startWall_, to, visit);
        return;
    }
    // Making the iterator of a yearly rule asking for leap months searched from DTSTART to
    // the first year holding one, which a walk from DTSTART pays for with its first start.
    if (origin != startWall_ && !leapMonths_.empty() && rule_.freq == ICAL_YEARLY_RECURRENCE &&
        !steps_.take(pace_.stepsIn(leapSearchEnd(startWall_) - startWall_)))
        return;
    auto reach = wallSecondsOf(rule.until) + (start_.is_date ? secondsPerDay : 1);
    // The end is the budget's when it comes before the asked one and the rule's own.
    bool endsByBudget = affordable < asked &&
                        (icaltime_is_null_time(rule_.until) || wallSecondsOf(rule_.until) > last);
    auto previous = origin;
    std::int64_t given = 0;
    for (;;) {
        auto next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next)) {
            bool counted = rule_.count > 0 && given >= rule_.count;
            // A monthly rule asking for leap months searches on past UNTIL to the next
            // month holding one, or libical's last year: to 2501 for the twelfth, 2148 for
            // the first, from 2025.
            auto searched = reach;
            if (!leapMonths_.empty() && rule_.freq == ICAL_MONTHLY_RECURRENCE)
                searched = std::max(reach, leapSearchEnd(reach));
            steps_.take(counted ? 1
                                : std::max<std::int64_t>(pace_.stepsIn(searched - previous), 1));
            if (!counted && endsByBudget)
                steps_.take(steps_.left() + 1);
            return;
        }
        ++given;
        auto wall = wallSecondsOf(next) + shift;
        if (!steps_.take(std::max<std::int64_t>(pace_.stepsIn(wall - previous), 1)))
            return;
        previous = wall;
        if (!visit(shift ? wallTimeAt(wall, next) : next))
            return;
    }
}

void IcsRuleWalk::followByDays(std::int64_t from, std::int64_t to, const Visit& visit) {
    {
        // libical refuses some rules outright (BYWEEKNO in a daily rule): they give nothing.
        auto shift = shiftFor(startWall_);
        auto rule = rule_;
        rule.until = movedEarlier(rule.until, shift);
        Iterator check(icalrecur_iterator_new(rule, movedEarlier(start_, shift)));
        if (!check)
            return;
    }
    auto lower = floorTo(counts_ ? startWall_ : std::max(from, startWall_), pace_.period);
    auto upper = std::min(to, pastLastYear);
    if (!icaltime_is_null_time(rule_.until))
        upper = std::min(upper, wallSecondsOf(rule_.until) + 1);
    upper = ceilTo(upper, pace_.period);
    std::optional<IcsRuleFilter::Stretch> pending;
    for (auto day = floorTo(lower, secondsPerDay); day < upper; day += secondsPerDay) {
        // A day left out costs its look; the walk of an admitted one pays for itself.
        if (!filter_.admitsDay(CalendarDate{day / secondsPerDay})) {
            if (!steps_.take())
                return;
            continue;
        }
        for (auto& stretch : filter_.stretches()) {
            auto first = std::max(lower, day + stretch.from);
            auto end = std::min(upper, day + stretch.to);
            if (first >= end)
                continue;
            if (pending && pending->to == first && end - pending->from <= longestStretch) {
                pending->to = end;
                continue;
            }
            if (pending && !walkStretch(pending->from, pending->to, visit))
                return;
            pending = IcsRuleFilter::Stretch{first, end};
        }
    }
    if (pending)
        walkStretch(pending->from, pending->to, visit);
}

// Walks [from, to) in pieces the budget pays for; false once the walk is over.
bool IcsRuleWalk::walkStretch(std::int64_t from, std::int64_t to, const Visit& visit) {
    // Each piece costs its candidates and two more, for the iterator's first and last.
    constexpr std::int64_t overhead = 2;
    for (auto cursor = from; cursor < to;) {
        auto origin = originBefore(cursor);
        auto affordable = steps_.left() - overhead;
        auto reach = std::min(origin.wall + pace_.spanOf(affordable), reachFrom(cursor));
        auto end = std::min(to, floorTo(reach, pace_.period));
        if (end <= cursor) {
            steps_.take(steps_.left() + 1);
            return false;
        }
        if (!walkPiece(origin, cursor, end, visit))
            return false;
        cursor = end;
    }
    return true;
}

// Gives libical's starts in [from, to), walking from `origin`; false once the walk is
// over. The work is taken from the budget as far as the walk went.
bool IcsRuleWalk::walkPiece(const Origin& origin, std::int64_t from, std::int64_t to,
                            const Visit& visit) {
    auto cost = pace_.stepsIn(to - origin.wall) + 2;
    auto last = start_.is_date ? to - secondsPerDay : to - 1;
    auto rule = endingAt(origin.isStart ? rule_ : pieceRule_, last);
    rule.count = 0;
    // The piece is moved as its first start is: its origin lies at most a few periods
    // earlier, which libical walks as well.
    auto shift = shiftFor(from);
    rule.until = movedEarlier(rule.until, shift);
    auto first = origin.isStart ? start_ : wallTimeAt(origin.wall, start_);
    Iterator iterator(icalrecur_iterator_new(rule, movedEarlier(first, shift)));
    if (!iterator) {
        steps_.take(cost);
        return false;
    }
    auto reach = to;
    bool goesOn = true;
    // Each call looks at one candidate at least: the calls are bounded as the work is.
    for (auto calls = cost + 2; calls > 0; --calls) {
        auto next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next))
            break;
        auto wall = wallSecondsOf(next) + shift;
        // Before the piece: given by an earlier piece, or on the way to this one; or past
        // the last year walked, where a piece of whole periods may end.
        if (wall < from || wall >= to || wall >= pastLastYear)
            continue;
        bool ends = counts_ && --countLeft_ == 0;
        if (!visit(shift ? wallTimeAt(wall, next) : next) || ends) {
            reach = wall + 1;
            goesOn = false;
            break;
        }
    }
    steps_.take(std::min(cost, pace_.stepsIn(reach - origin.wall) + 2));
    return goesOn;
}

std::int64_t IcsRuleWalk::shiftFor(std::int64_t wall) const {
    if (!gregorian(rule_) || wall < firstShiftedWall)
        return 0;
    return ((wall - firstShiftedWall) / gregorianCycle + 1) * gregorianCycle;
}

std::int64_t IcsRuleWalk::reachFrom(std::int64_t wall) const {
    return pastLibicalYear + shiftFor(wall);
}

// From the month holding `wall`, which begins at most 30 days before it.
std::int64_t IcsRuleWalk::leapSearchEnd(std::int64_t wall) const {
    auto end = pastLibicalYear;
    if (!calendar_)
        return end;
    auto from = CalendarDate{floorTo(wall, secondsPerDay) / secondsPerDay}.addingDays(-30);
    auto before = CalendarDate{pastLibicalYear / secondsPerDay};
    for (int month : leapMonths_)
        if (auto first = calendar_->leapMonthFrom(month, from, before))
            end = std::min(end, first->dayNumber * secondsPerDay);
    return std::max(end, wall);
}

// The first time libical looks at: DTSTART's day at the first hour, minute and second
// of the rule's lists, DTSTART's own where it has none. Its steps keep the phase of
// that time, which may lie before DTSTART.
std::int64_t IcsRuleWalk::firstCandidate() const {
    if (start_.is_date)
        return startWall_;
    auto firstOr = [](const short* list, int own) {
        return list[0] != ICAL_RECURRENCE_ARRAY_MAX ? std::int64_t(list[0]) : std::int64_t(own);
    };
    return floorTo(startWall_, secondsPerDay) + firstOr(rule_.by_hour, start_.hour) * 3600 +
           firstOr(rule_.by_minute, start_.minute) * 60 + firstOr(rule_.by_second, start_.second);
}

// A time of the rule's phase two periods or steps before `wall` or more, so that libical
// stands at `wall` as it would coming from DTSTART; DTSTART itself when that is not
// later than the first time libical looks at.
IcsRuleWalk::Origin IcsRuleWalk::originBefore(std::int64_t wall) const {
    if (rule_.freq == ICAL_MONTHLY_RECURRENCE || rule_.freq == ICAL_YEARLY_RECURRENCE)
        return monthsOriginBefore(wall);
    auto first = firstCandidate();
    auto target = wall - 2 * std::max(pace_.period, pace_.phase);
    if (target <= std::max(startWall_, first))
        return {std::min(startWall_, first), true};
    return {first + (target - first) / pace_.phase * pace_.phase, false};
}

// DTSTART moved by whole intervals of months to two periods before `wall` or more, at
// DTSTART's time of day; DTSTART itself when that is not later.
IcsRuleWalk::Origin IcsRuleWalk::monthsOriginBefore(std::int64_t wall) const {
    std::int64_t step =
        std::max<std::int64_t>(rule_.interval, 1) * (rule_.freq == ICAL_YEARLY_RECURRENCE ? 12 : 1);
    auto day = CalendarDate{floorTo(wall, secondsPerDay) / secondsPerDay};
    auto months = (day.year() - start_.year) * 12 + (day.month() - start_.month) - 2 * step;
    auto shift = months > 0 ? months / step * step : 0;
    if (shift == 0)
        return {startWall_, true};
    auto index = start_.month - 1 + shift;
    auto dayNumber =
        CalendarDate::dayNumberOf(start_.year + index / 12, index % 12 + 1, start_.day);
    auto timeOfDay = startWall_ - floorTo(startWall_, secondsPerDay);
    return {dayNumber * secondsPerDay + timeOfDay, false};
}

} // namespace norvalle
