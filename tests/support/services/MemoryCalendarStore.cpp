// A calendar store held in memory, for tests and benchmarks.
#include "tests/support/services/MemoryCalendarStore.hpp"

#include "app/services/WholeDay.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace norvalle {

namespace {

// Whole seconds only, so two saves within one second get the same modification time.
Instant now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The window excludes its end. An event from 9:00 to 10:00 is outside a window starting at 10:00,
// but one without length at 10:00 is inside, which is why the start is tested as well. Both start
// and end must be set.
bool overlaps(const StoreEvent& event, Instant from, Instant to) {
    return *event.start < to && (*event.end > from || *event.start >= from);
}

// The series the event belongs to and, in it, the occurrence it stands for (the one
// on its occurrence date); none when either is gone.
template <class SeriesMap> auto locate(SeriesMap& series, const StoreEvent& event) {
    using Found = std::pair<decltype(series.begin()), decltype(series.begin()->second.begin())>;
    if (!event.eventIdentifier)
        return std::optional<Found>();
    auto found = series.find(*event.eventIdentifier);
    if (found == series.end())
        return std::optional<Found>();
    // Matched by occurrence date and not by start, so an occurrence that was moved on its own is
    // still found.
    auto at =
        std::find_if(found->second.begin(), found->second.end(), [&](const StoreEvent& occurrence) {
            return occurrence.occurrenceDate == event.occurrenceDate;
        });
    if (at == found->second.end())
        return std::optional<Found>();
    return std::optional<Found>(Found(found, at));
}

} // namespace

std::string MemoryCalendarStore::newIdentifier() {
    return "memory-" + std::to_string(++made_);
}

void MemoryCalendarStore::checkReadable() const {
    if (failReads)
        throw CalendarStoreError("the calendar store cannot be read");
}

std::vector<StoreCalendar> MemoryCalendarStore::calendars() const {
    checkReadable();
    return storeCalendars;
}

void MemoryCalendarStore::changed() {
    if (handler_)
        handler_();
}

// An event without a calendar, or in one that is not listed, counts as not writable.
bool MemoryCalendarStore::writable(const std::optional<std::string>& calendarId) const {
    if (!calendarId)
        return false;
    for (auto& calendar : storeCalendars)
        if (calendar.id == *calendarId)
            return calendar.allowsModifications;
    return false;
}

// Whole-day events are turned into days and back into instants in the device's zone; timed events
// pass unchanged.
void MemoryCalendarStore::normalise(StoreEvent& event) const {
    if (event.isAllDay && event.start && event.end) {
        auto [first, afterLast] = wholeDays(zone_.bridge(), *event.start, *event.end);
        std::tie(event.start, event.end) = wholeDayInstants(zone_.bridge(), first, afterLast);
    }
}

// Needs a template with start and end. A one-hour template with starts at 9:00 on two days gives
// 9:00 to 10:00 on both. No change notice is given. Without starts the series is stored empty, and
// the lookups treat it as absent.
std::string MemoryCalendarStore::addSeries(StoreEvent event, const std::vector<Instant>& starts) {
    // The fallback is evaluated either way, so a number is used up even when the template brings
    // its own identifier.
    auto id = event.eventIdentifier.value_or(newIdentifier());
    event.eventIdentifier = id;
    if (!event.externalId)
        event.externalId = id + "@memory";
    event.hasRecurrenceRules = starts.size() > 1;
    auto length = *event.end - *event.start;
    Series series;
    for (auto start : starts) {
        auto occurrence = event;
        occurrence.start = start;
        occurrence.end = start + length;
        normalise(occurrence);
        // Taken after normalising, so that for whole days it equals the stored start.
        occurrence.occurrenceDate = occurrence.start;
        series.push_back(occurrence);
    }
    series_[id] = series;
    order_.push_back(id);
    return id;
}

void MemoryCalendarStore::requestFullAccess(
    std::function<void(std::optional<MadeCalendar>)> answered) {
    std::optional<MadeCalendar> made;
    // Only the first request is answered with answerToRequest and what it made; once access is
    // determined, further requests change nothing and report nothing made.
    if (authorizationStatus == CalendarAuthorization::notDetermined) {
        authorizationStatus = answerToRequest;
        made = madeOnRequest;
    }
    if (answered)
        answered(std::move(made));
}

std::vector<StoreEvent> MemoryCalendarStore::events(Instant from, Instant to) const {
    std::vector<StoreEvent> result;
    for (auto& id : order_) {
        auto found = series_.find(id);
        if (found == series_.end())
            continue;
        for (auto& occurrence : found->second)
            if (overlaps(occurrence, from, to))
                result.push_back(occurrence);
    }
    // Stable, so events with equal starts stay in the order their series were added.
    std::stable_sort(result.begin(), result.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    return result;
}

std::optional<StoreEvent> MemoryCalendarStore::event(const std::string& identifier) const {
    checkReadable();
    auto found = series_.find(identifier);
    if (found == series_.end() || found->second.empty())
        return std::nullopt;
    // The first occurrence stands for the whole series.
    return found->second.front();
}

std::vector<StoreEvent>
MemoryCalendarStore::eventsWithExternalId(const std::string& externalId) const {
    checkReadable();
    std::vector<StoreEvent> result;
    for (auto& id : order_)
        if (auto found = series_.find(id); found != series_.end() && !found->second.empty() &&
                                           found->second.front().externalId == externalId)
            result.push_back(found->second.front());
    return result;
}

// On success the whole event is overwritten with the stored occurrence; when it is gone, the
// caller's copy stays as it was.
bool MemoryCalendarStore::refresh(StoreEvent& event) const {
    checkReadable();
    auto located = locate(series_, event);
    if (!located)
        return false;
    event = *located->second;
    return true;
}

bool MemoryCalendarStore::save(StoreEvent& event, EventSpan span) {
    // Set anew by each write, so a refusal for another reason, such as a read-only calendar,
    // reports 0 and not the errno of an earlier failure.
    lastFailedErrno_ = failWrites ? failedWritesErrno : 0;
    if (failWrites || !event.start || !event.end || !writable(event.calendarId))
        return false;
    normalise(event);
    event.lastModified = now();
    // No identifier means a new event, which becomes a series of one. The caller's event receives
    // the identifiers, so it can be saved again or removed.
    if (!event.eventIdentifier) {
        auto id = newIdentifier();
        event.eventIdentifier = id;
        event.externalId = id + "@memory";
        event.hasRecurrenceRules = false;
        event.occurrenceDate = event.start;
        series_[id] = {event};
        order_.push_back(id);
        changed();
        return true;
    }
    auto located = locate(series_, event);
    if (!located)
        return false;
    auto& series = located->first->second;
    auto at = located->second;
    if (!event.hasRecurrenceRules || series.size() == 1) {
        // A single event's occurrence date follows its start. The caller's event is updated with
        // it and still matches on the next lookup, while a copy taken before the move no longer
        // does.
        event.occurrenceDate = event.start;
        *at = event;
    } else if (span == EventSpan::thisEvent) {
        *at = event;
    } else {
        // The future occurrences become a series of their own, shifted like this one.
        auto shift = *event.start - *at->start;
        auto length = *event.end - *event.start;
        Series future;
        // From the first occurrence on, the whole series changes and keeps its identifier; from a
        // later one, the tail needs an identifier of its own.
        auto id = at == series.begin() ? *event.eventIdentifier : newIdentifier();
        for (auto it = at; it != series.end(); ++it) {
            auto moved = event;
            moved.eventIdentifier = id;
            if (id != *event.eventIdentifier)
                moved.externalId = id + "@memory";
            // With occurrences at 9:00 on days 1 to 4 and day 3 saved at 10:00, the shift is one
            // hour: days 3 and 4 move to 10:00 as a new series, and days 1 and 2 stay.
            moved.start = *it->start + shift;
            moved.end = *moved.start + length;
            normalise(moved);
            moved.occurrenceDate = moved.start;
            future.push_back(moved);
        }
        // Must come after the loop, which reads the old starts from these occurrences.
        series.erase(at, series.end());
        // Either part may be left with one occurrence and then no longer repeats: two occurrences
        // split at the second become two single events.
        for (auto& kept : series)
            kept.hasRecurrenceRules = series.size() > 1;
        for (auto& moved : future)
            moved.hasRecurrenceRules = future.size() > 1;
        // Empty when the change began at the first occurrence. The identifier is then unchanged
        // and already has its place in the order.
        if (series.empty()) {
            series = future;
        } else {
            series_[id] = future;
            order_.push_back(id);
        }
        // Gives the caller the identifier and occurrence date now stored, which a later save or
        // removal looks up.
        event = future.front();
    }
    // Told last, so a handler that reads the store at once sees the finished write.
    changed();
    return true;
}

bool MemoryCalendarStore::remove(const StoreEvent& event, EventSpan span) {
    lastFailedErrno_ = failWrites ? failedWritesErrno : 0;
    if (failWrites || !writable(event.calendarId))
        return false;
    auto located = locate(series_, event);
    if (!located)
        return false;
    auto [found, at] = *located;
    auto& series = found->second;
    if (span == EventSpan::futureEvents)
        series.erase(at, series.end());
    else
        series.erase(at);
    // A series without occurrences leaves both the map and the order, so its identifier is no
    // longer found.
    if (series.empty()) {
        series_.erase(found);
        order_.erase(std::remove(order_.begin(), order_.end(), *event.eventIdentifier),
                     order_.end());
    }
    changed();
    return true;
}

void MemoryCalendarStore::listEvents(Instant from, Instant to,
                                     std::function<void(StoreListing)> listed,
                                     ListingPreparation prepare, ListingCallOff callOff) {
    ++listingsAsked;
    // The count above includes deferred listings. A deferred one keeps its arguments and reads no
    // events until it is answered.
    if (!defersListings) {
        CalendarStore::listEvents(from, to, std::move(listed), std::move(prepare),
                                  std::move(callOff));
        return;
    }
    waitingListings_.push_back(
        {from, to, std::move(listed), std::move(prepare), std::move(callOff)});
}

void MemoryCalendarStore::answerListings() {
    // The waiting list is emptied before the first answer, so a listing asked for from within an
    // answer waits for the next call and does not disturb this loop.
    for (auto& waiting : std::exchange(waitingListings_, {}))
        CalendarStore::listEvents(waiting.from, waiting.to, std::move(waiting.listed),
                                  std::move(waiting.prepare), std::move(waiting.callOff));
}

// Listings called off stay in the list until the next answerListings(), so they are filtered out
// here.
int MemoryCalendarStore::listingsWaiting() const {
    return static_cast<int>(std::count_if(
        waitingListings_.begin(), waitingListings_.end(),
        [](const WaitingListing& waiting) { return !waiting.callOff.isCalledOff(); }));
}

} // namespace norvalle
