// Reading an event's occurrences: expanding its rules within a window.

#include "app/services/IcsEventPrivate.hpp"
#include "app/services/WholeDay.hpp"

#include <algorithm>

namespace norvalle {

using namespace ics;
using std::chrono::seconds;

std::vector<Instant> IcsEvent::Parts::ruleStarts(icalproperty* rule, Instant from, Instant to,
                                                 std::size_t enough, Instant countFrom) const {
    std::vector<Instant> found;
    auto* startProperty = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    auto form = icsTimeFormOf(startProperty);
    auto start = icsTimeOf(startProperty);
    start.zone = form.kind == IcsTimeForm::Kind::utc ? icaltimezone_get_utc_timezone() : nullptr;
    auto recurrence = icalproperty_get_rrule(rule);
    std::optional<Instant> until;
    if (!icaltime_is_null_time(recurrence.until)) {
        auto untilForm = recurrence.until.is_date ? IcsTimeForm{IcsTimeForm::Kind::date, {}}
                         : icaltime_is_utc(recurrence.until) ? IcsTimeForm{}
                                                             : form;
        until = icsInstant(recurrence.until, untilForm, root.get(), calendar);
        // The iterator compares wall times: give it the end in the start's own form.
        if (!recurrence.until.is_date && form.kind != IcsTimeForm::Kind::utc) {
            recurrence.until = icsTime(*until, form, root.get(), calendar);
            recurrence.until.zone = nullptr;
        }
    }
    auto* iterator = icalrecur_iterator_new(recurrence, start);
    if (!iterator)
        return found;
    auto excluded = this->excluded();
    std::size_t counted = 0;
    while (counted < enough && ruleSteps->take()) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next))
            break;
        auto instant = icsInstant(next, form, root.get(), calendar);
        if ((until && instant > *until) || instant >= to)
            break;
        if (instant >= from && !isExcluded(excluded, instant)) {
            found.push_back(instant);
            counted += instant >= countFrom ? 1 : 0;
        }
    }
    icalrecur_iterator_free(iterator);
    return found;
}

std::int64_t IcsEvent::Parts::ruleCountBefore(icalproperty* rule, Instant originalStart) const {
    auto* startProperty = icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY);
    auto form = icsTimeFormOf(startProperty);
    auto start = icsTimeOf(startProperty);
    start.zone = form.kind == IcsTimeForm::Kind::utc ? icaltimezone_get_utc_timezone() : nullptr;
    auto* iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
    if (!iterator)
        return 0;
    std::int64_t count = 0;
    for (int step = 0; step < iterationCap; ++step) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next) ||
            icsInstant(next, form, root.get(), calendar) >= originalStart)
            break;
        ++count;
    }
    icalrecur_iterator_free(iterator);
    return count;
}

// Starts in [from, to), sorted; of those from `countFrom` on, `enough` at most.
std::vector<Instant> IcsEvent::Parts::starts(Instant from, Instant to, std::size_t enough,
                                             Instant countFrom) const {
    auto excluded = this->excluded();
    std::vector<Instant> found;
    auto keep = [&](Instant instant) {
        if (instant >= from && instant < to && !isExcluded(excluded, instant))
            found.push_back(instant);
    };
    keep(instantOf(icalcomponent_get_first_property(master(), ICAL_DTSTART_PROPERTY)));
    for (auto* property : propertiesOf(master(), ICAL_RDATE_PROPERTY))
        keep(instantOf(property));
    for (auto* rule : propertiesOf(master(), ICAL_RRULE_PROPERTY))
        for (auto instant : ruleStarts(rule, from, to, enough, countFrom))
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
    auto* modified = icalcomponent_get_first_property(component, ICAL_LASTMODIFIED_PROPERTY);
    if (!modified)
        modified = icalcomponent_get_first_property(master(), ICAL_LASTMODIFIED_PROPERTY);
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
    seconds length{0};
    if (endProperty)
        length = instantOf(endProperty) - instantOf(startProperty);
    else if (duration)
        length = seconds{icaldurationtype_as_int(icalproperty_get_duration(duration))};
    event.start = start;
    event.end = start + std::max(length, seconds{0});
    return event;
}

std::vector<std::pair<Instant, icalcomponent*>> IcsEvent::Parts::changedByStart() const {
    std::vector<std::pair<Instant, icalcomponent*>> found;
    for (auto* change : changed())
        found.emplace_back(
            instantOf(icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY)),
            change);
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return found;
}

std::vector<StoreEvent> IcsEvent::Parts::occurrences(Instant from, Instant to, bool& cut) const {
    std::vector<StoreEvent> found;
    auto* master = this->master();
    auto sample =
        occurrenceFrom(master, farPast,
                       instantOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY)));
    auto length = *sample.end - *sample.start;
    auto changes = changedByStart();
    auto isChanged = [&](Instant start) {
        return std::binary_search(changes.begin(), changes.end(), std::pair(start, nullptr),
                                  [](auto& a, auto& b) { return a.first < b.first; });
    };
    // Starts up to a day before the longest reach are read, for whole days across a
    // clock change; only those that can overlap count toward the cap.
    auto enough = occurrenceCap + changes.size() + 1;
    auto starts = this->starts(from - length - seconds{2 * 86400}, to, enough, from - length);
    cut = std::size_t(starts.end() -
                      std::lower_bound(starts.begin(), starts.end(), from - length)) >= enough;
    for (auto start : starts) {
        if (isChanged(start))
            continue;
        auto occurrence = occurrenceFrom(master, start, start);
        if (overlaps(occurrence, from, to))
            found.push_back(occurrence);
    }
    auto excluded = this->excluded();
    for (auto& [originalStart, change] : changes) {
        if (isExcluded(excluded, originalStart))
            continue;
        auto occurrence = occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
        if (overlaps(occurrence, from, to))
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

std::optional<StoreEvent> IcsEvent::Parts::occurrence(Instant originalStart) const {
    if (auto* change = changedAt(originalStart)) {
        if (isExcluded(excluded(), originalStart))
            return std::nullopt;
        return occurrenceFrom(
            change, originalStart,
            instantOf(icalcomponent_get_first_property(change, ICAL_DTSTART_PROPERTY)));
    }
    auto found = starts(originalStart, originalStart + seconds{1}, 1, originalStart);
    if (found.empty())
        return std::nullopt;
    return occurrenceFrom(master(), originalStart, originalStart);
}

std::optional<StoreEvent> IcsEvent::Parts::first() const {
    auto found = starts(farPast, farFuture, 1, farPast);
    std::optional<Instant> earliest = found.empty() ? std::nullopt : std::optional(found.front());
    // A changed occurrence stands in for its original start, even one no rule gives.
    auto excluded = this->excluded();
    for (auto& [originalStart, change] : changedByStart())
        if (!isExcluded(excluded, originalStart) && (!earliest || originalStart < *earliest))
            earliest = originalStart;
    if (!earliest)
        return std::nullopt;
    return occurrence(*earliest);
}

} // namespace norvalle
