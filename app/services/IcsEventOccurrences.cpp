// Reading an event's occurrences: expanding its rules within a window.

#include "app/services/IcsEventPrivate.hpp"
#include "app/services/IcsRuleRefusal.hpp"
#include "app/services/IcsRuleWalk.hpp"
#include "app/services/IcsWallSeconds.hpp"
#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <limits>

namespace norvalle {

using namespace ics;
using std::chrono::seconds;

namespace {

// The instants a walk of rules reaches: no start is walked past the last year walked,
// whose end is a day later than in UTC in the zones furthest ahead.
const Instant walkFloor = farPast;
const Instant walkCeiling =
    instantFromSeconds((CalendarDate::dayNumberOf(lastYearWalked + 1, 1, 1) + 1) * secondsPerDay);

// Whether a DURATION counts days or weeks: nominal lengths, whose hours depend on the
// days they cross.
bool countsDays(const icaldurationtype& duration) {
    return duration.days != 0 || duration.weeks != 0;
}

} // namespace

// As RFC 5545 (3.3.6) reads a duration: its days and weeks on the clock of the start's own
// form (a day is the same wall time the next day, across a clock change too), then its
// hours, minutes and seconds exactly.
Instant ics::endAfter(Instant start, const icaldurationtype& duration, const IcsTimeForm& form,
                      icalcomponent* root, const DayBridge& calendar) {
    if (duration.is_neg)
        return start;
    auto end = start;
    if (countsDays(duration)) {
        auto wall = icsTime(start, form, root, calendar);
        icaltime_adjust(&wall, int(duration.weeks * 7 + duration.days), 0, 0, 0);
        end = icsInstant(wall, form, root, calendar);
    }
    return end +
           seconds{(std::int64_t(duration.hours) * 60 + duration.minutes) * 60 + duration.seconds};
}

// The wall times, in the start's own form, that hold every start of [from, to): from the
// second after the clock's reading just before `from` (no earlier wall time reads as a
// later instant), to a day past the reading of `to` for wall times of a zone, whose
// repeated hour reads back, or exactly to it in UTC.
IcsEvent::Parts::WallSpan IcsEvent::Parts::wallSpan(Instant from, Instant to,
                                                    const IcsTimeForm& form) const {
    auto wall = [&](Instant instant) {
        return wallSecondsOf(icsTime(instant, form, root.get(), calendar));
    };
    WallSpan span{std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max()};
    if (from > walkFloor)
        span.from = wall(from - seconds{1}) + 1;
    if (to < walkCeiling)
        span.to = wall(to) + (form.kind == IcsTimeForm::Kind::utc ? 0 : secondsPerDay);
    return span;
}

// Walks the rule's starts from DTSTART (or near `from`) in libical's order; `visit`
// takes each with its instant and says whether to go on.
void IcsEvent::Parts::walkRule(icalproperty* rule, Instant from, Instant to, IcsRuleSteps& steps,
                               const std::function<bool(Instant)>& visit) const {
    auto* startProperty = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    auto form = icsTimeFormOf(startProperty);
    auto start = icsTimeOf(startProperty);
    start.zone = form.kind == IcsTimeForm::Kind::utc ? icaltimezone_get_utc_timezone() : nullptr;
    auto recurrence = icalproperty_get_rrule(rule);
    std::optional<Instant> until;
    if (!icaltime_is_null_time(recurrence.until)) {
        until = untilOf(recurrence.until, form);
        // The iterator compares wall times: give it the end in the start's own form.
        bool timedStart = form.kind != IcsTimeForm::Kind::date;
        if (timedStart && (recurrence.until.is_date || form.kind != IcsTimeForm::Kind::utc)) {
            recurrence.until = icsTime(*until, form, root.get(), calendar);
            if (form.kind != IcsTimeForm::Kind::utc)
                recurrence.until.zone = nullptr;
        }
    }
    auto span = wallSpan(from, to, form);
    IcsRuleWalk(recurrence, start, steps).follow(span.from, span.to, [&](const icaltimetype& next) {
        auto instant = icsInstant(next, form, root.get(), calendar);
        return !(until && instant > *until) && instant < to && visit(instant);
    });
}

std::vector<Instant> IcsEvent::Parts::ruleStarts(icalproperty* rule, Instant from, Instant to,
                                                 std::size_t enough, Instant countFrom,
                                                 const LeftOut& excluded,
                                                 IcsRuleSteps& steps) const {
    std::vector<Instant> found;
    std::size_t counted = 0;
    walkRule(rule, from, to, steps, [&](Instant instant) {
        if (instant >= from && !isExcluded(excluded, instant)) {
            found.push_back(instant);
            counted += instant >= countFrom ? 1 : 0;
        }
        return counted < enough;
    });
    return found;
}

// Counted with steps of its own: the caller's may be spent, and a count cut short would
// drop occurrences from a rule written with it. libical counts the hidden times of a
// rule stepping under a day from a date, not the dates given here, and is not asked
// about a refused rule: neither is counted.
std::optional<std::int64_t> IcsEvent::Parts::ruleCountBefore(icalproperty* rule,
                                                             Instant originalStart) const {
    auto recurrence = icalproperty_get_rrule(rule);
    bool hiddenTimes = recurrence.freq == ICAL_SECONDLY_RECURRENCE ||
                       recurrence.freq == ICAL_MINUTELY_RECURRENCE ||
                       recurrence.freq == ICAL_HOURLY_RECURRENCE;
    auto start = icsTimeOf(icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY));
    if (icsRuleRefusal(recurrence, start) ||
        (form().kind == IcsTimeForm::Kind::date && hiddenTimes))
        return std::nullopt;
    IcsRuleSteps steps;
    std::int64_t count = 0;
    walkRule(rule, farPast, originalStart, steps, [&](Instant) {
        ++count;
        return true;
    });
    if (steps.spent())
        return std::nullopt;
    return count;
}

// Starts in [from, to), sorted; of those from `countFrom` on, `enough` at most.
std::vector<Instant> IcsEvent::Parts::starts(Instant from, Instant to, std::size_t enough,
                                             Instant countFrom, const LeftOut& excluded,
                                             IcsRuleSteps& steps) const {
    std::vector<Instant> found;
    if (!master())
        return found;
    auto keep = [&](Instant instant) {
        if (instant >= from && instant < to && !isExcluded(excluded, instant))
            found.push_back(instant);
    };
    keep(instantOf(icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY)));
    const auto& added = listedStarts().added;
    for (auto at = std::lower_bound(added.begin(), added.end(), from);
         at != added.end() && *at < to; ++at)
        keep(*at);
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY))
        for (auto instant : ruleStarts(rule, from, to, enough, countFrom, excluded, steps))
            found.push_back(instant);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    auto counted = std::lower_bound(found.begin(), found.end(), countFrom);
    if (std::size_t(found.end() - counted) > enough)
        found.erase(counted + std::ptrdiff_t(enough), found.end());
    return found;
}

StoreEvent IcsEvent::Parts::occurrenceFrom(icalcomponent* component, Instant originalStart,
                                           Instant start) const {
    StoreEvent event;
    event.externalId = uid();
    event.title = textOf(component, ICAL_SUMMARY_PROPERTY).value_or("");
    event.location = textOf(component, ICAL_LOCATION_PROPERTY);
    event.notes = textOf(component, ICAL_DESCRIPTION_PROPERTY);
    event.hasRecurrenceRules = repeats();
    event.occurrenceDate = originalStart;
    auto* master = this->master();
    event.isApartFromSeries = !master;
    // A series called off calls off each of its occurrences that says nothing of its own.
    bool seriesCancelled = master && statusOf(master) == EventStatus::cancelled;
    event.status = statusOf(component).value_or(seriesCancelled ? EventStatus::cancelled
                                                                : EventStatus::confirmed);
    auto* modified = icalcomponent_get_first_property(component, ICAL_LASTMODIFIED_PROPERTY);
    if (!modified && master)
        modified = icalcomponent_get_first_property(master, ICAL_LASTMODIFIED_PROPERTY);
    if (modified)
        event.lastModified = instantOf(modified);

    auto* startProperty = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
    auto* endProperty = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY);
    auto* duration = icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY);
    event.isAllDay = icsTimeOf(startProperty).is_date;
    if (event.isAllDay) {
        auto firstDay = calendar.day(start);
        std::int64_t days = 1;
        if (endProperty && icsTimeOf(endProperty).is_date)
            days = calendar.day(instantOf(endProperty))
                       .daysSince(calendar.day(instantOf(startProperty)));
        else if (duration)
            days = icaldurationtype_as_int(icalproperty_get_duration(duration)) / 86400;
        auto [first, afterLast] = wholeDayInstants(
            calendar, firstDay, firstDay.addingDays(std::max<std::int64_t>(days, 1)));
        event.start = first;
        event.end = afterLast;
        return event;
    }
    event.start = start;
    event.end = start;
    if (endProperty)
        event.end = start + std::max(endOf(endProperty, startProperty) - instantOf(startProperty),
                                     seconds{0});
    else if (duration)
        event.end = endAfter(start, icalproperty_get_duration(duration),
                             icsTimeFormOf(startProperty), root.get(), calendar);
    return event;
}

std::vector<std::pair<Instant, icalcomponent*>> IcsEvent::Parts::changedByStart() const {
    std::vector<std::pair<Instant, icalcomponent*>> found;
    bool wholeDays = isWholeDaySeries();
    for (auto* change : changed())
        found.emplace_back(
            originalStartOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY),
                            wholeDays),
            change);
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return found;
}

IcsEvent::Parts::Stretch IcsEvent::Parts::stretchOf(icalcomponent* component,
                                                    Instant originalStart) const {
    auto start = instantOf(icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY));
    auto sample = occurrenceFrom(component, originalStart, start);
    Stretch stretch{originalStart, component};
    stretch.shift = start - originalStart;
    stretch.length = *sample.end - *sample.start;
    stretch.wholeDays = sample.isAllDay;
    auto* duration = icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY);
    stretch.nominalLength = !icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY) &&
                            duration && countsDays(icalproperty_get_duration(duration));
    if (stretch.wholeDays)
        stretch.dayShift = calendar.day(start).daysSince(calendar.day(originalStart));
    return stretch;
}

std::vector<IcsEvent::Parts::Stretch> IcsEvent::Parts::stretches(
    const std::vector<std::pair<Instant, icalcomponent*>>& changesByStart) const {
    auto* master = this->master();
    auto own = stretchOf(
        master, instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY)));
    own.from = farPast;
    std::vector<Stretch> found{own};
    for (auto& [originalStart, change] : changesByStart)
        if (rulesLaterOccurrences(change) && originalStart > found.back().from)
            found.push_back(stretchOf(change, originalStart));
    return found;
}

const IcsEvent::Parts::Stretch& IcsEvent::Parts::stretchAt(const std::vector<Stretch>& stretches,
                                                           Instant originalStart) {
    auto after = std::upper_bound(stretches.begin() + 1, stretches.end(), originalStart,
                                  [](Instant at, const Stretch& each) { return at < each.from; });
    return *(after - 1);
}

Instant IcsEvent::Parts::movedStart(const Stretch& stretch, Instant originalStart) const {
    if (!stretch.wholeDays)
        return originalStart + stretch.shift;
    if (stretch.dayShift == 0)
        return originalStart;
    return calendar.startOfDay(calendar.day(originalStart).addingDays(stretch.dayShift));
}

StoreEvent IcsEvent::Parts::seriesOccurrence(const Stretch& stretch, Instant originalStart) const {
    auto occurrence =
        occurrenceFrom(stretch.values, originalStart, movedStart(stretch, originalStart));
    const auto& periods = listedStarts().periods;
    auto period = std::lower_bound(periods.begin(), periods.end(), originalStart,
                                   [](const auto& each, Instant at) { return each.first < at; });
    if (!occurrence.isAllDay && period != periods.end() && period->first == originalStart)
        occurrence.end = *occurrence.start + period->second;
    return occurrence;
}

StoreEvent IcsEvent::Parts::changedOccurrence(icalcomponent* change, Instant originalStart) const {
    auto occurrence =
        occurrenceFrom(change, originalStart,
                       instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
    occurrence.changeSequence = sequenceOf(change);
    occurrence.changeStamp = std::get<1>(revisionOf(change));
    return occurrence;
}

std::vector<StoreEvent> IcsEvent::Parts::occurrences(Instant from, Instant to, IcsRuleSteps& steps,
                                                     bool& cut) const {
    std::vector<StoreEvent> found;
    auto changes = changedByStart();
    auto isChanged = [&](Instant start) {
        return std::binary_search(changes.begin(), changes.end(), std::pair(start, nullptr),
                                  [](auto& a, auto& b) { return a.first < b.first; });
    };
    // Without its series, only the changed occurrences the file holds.
    auto stretches = master() ? this->stretches(changes) : std::vector<Stretch>{};
    bool ownWholeDays = !stretches.empty() && stretches.front().wholeDays;
    auto enough = occurrenceCap + changes.size() + 1;
    const auto& excluded = this->excluded();
    cut = false;
    // Each stretch reads the original starts whose moved occurrences can reach the window.
    // Starts up to a day before the longest reach are read for whole days, whose length
    // changes across a clock change; only those that can overlap count toward the cap.
    // A timed start overlaps exactly when it lies past `from - shift - length`.
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const auto& stretch = stretches[k];
        auto margin = stretch.wholeDays || ownWholeDays || stretch.nominalLength
                          ? seconds{2 * secondsPerDay}
                          : seconds{0};
        auto countFrom = from - stretch.shift - stretch.length;
        // An added start written as a period may reach further.
        auto lower = countFrom - margin -
                     std::max(listedStarts().longestPeriod - stretch.length, seconds{0});
        auto upper = to - stretch.shift + (stretch.shift == seconds{0} ? seconds{0} : margin);
        if (k > 0)
            lower = std::max(lower, stretch.from);
        if (k + 1 < stretches.size())
            upper = std::min(upper, stretches[k + 1].from);
        if (lower >= upper)
            continue;
        auto starts = this->starts(lower, upper, enough, countFrom, excluded, steps);
        if (std::size_t(starts.end() - std::lower_bound(starts.begin(), starts.end(), countFrom)) >=
            enough)
            cut = true;
        for (auto start : starts) {
            if (isChanged(start))
                continue;
            auto occurrence = seriesOccurrence(stretch, start);
            if (occurrence.overlaps(from, to))
                found.push_back(occurrence);
        }
    }
    for (auto& [originalStart, change] : changes) {
        if (isExcluded(excluded, originalStart))
            continue;
        auto occurrence = changedOccurrence(change, originalStart);
        if (occurrence.overlaps(from, to))
            found.push_back(occurrence);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    if (found.size() > occurrenceCap) {
        found.resize(occurrenceCap);
        cut = true;
    }
    return found;
}

std::optional<StoreEvent> IcsEvent::Parts::occurrence(Instant originalStart,
                                                      const LeftOut& excluded,
                                                      IcsRuleSteps& steps) const {
    if (auto* change = changedAt(originalStart)) {
        if (isExcluded(excluded, originalStart))
            return std::nullopt;
        return changedOccurrence(change, originalStart);
    }
    auto found =
        starts(originalStart, originalStart + seconds{1}, 1, originalStart, excluded, steps);
    if (found.empty())
        return std::nullopt;
    auto stretches = this->stretches(changedByStart());
    return seriesOccurrence(stretchAt(stretches, originalStart), originalStart);
}

std::optional<StoreEvent> IcsEvent::Parts::first(IcsRuleSteps& steps) const {
    const auto& excluded = this->excluded();
    auto found = starts(farPast, farFuture, 1, farPast, excluded, steps);
    std::optional<Instant> earliest = found.empty() ? std::nullopt : std::optional(found.front());
    // A changed occurrence stands in for its original start, even one no rule gives.
    for (auto& [originalStart, change] : changedByStart())
        if (!isExcluded(excluded, originalStart) && (!earliest || originalStart < *earliest))
            earliest = originalStart;
    if (!earliest)
        return std::nullopt;
    return occurrence(*earliest, excluded, steps);
}

SeriesReach IcsEvent::Parts::reach(IcsRuleSteps& steps) const {
    if (auto* master = this->master())
        for (auto* rule : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
            auto recurrence = icalproperty_get_rrule(rule);
            if (recurrence.count <= 0 && icaltime_is_null_time(recurrence.until))
                return SeriesReach::unbounded();
        }
    bool cut = false;
    auto found = occurrences(farPast, farFuture, steps, cut);
    if (cut || steps.spent())
        return SeriesReach::unbounded();
    return SeriesReach::over(found);
}

} // namespace norvalle
