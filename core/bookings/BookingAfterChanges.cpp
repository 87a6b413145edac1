/*
 * Answers three questions about own events: which ones came back with an undo, whether future
 * bookings change home with the main agenda, and which ones belong to open bookings. The functions
 * share no state and change nothing they are given; each compares the lists handed to it. The last
 * two questions rest on one test of what counts as an open booking from a day on.
 */
#include "core/bookings/BookingAfterChanges.hpp"

#include "core/json/RawValueJSON.hpp"

#include <algorithm>
#include <set>

namespace norvalle::BookingEvents {

namespace {

// The day itself counts and the time is not looked at, so a booking for this morning still passes
// in the afternoon.
bool isOpenBookingFrom(const Occurrence& occurrence, CalendarDate day) {
    return occurrence.isOpen() && occurrence.appointmentDate && *occurrence.appointmentDate >= day;
}

} // namespace

std::vector<std::string> afterUndo(const std::vector<Event>& eventsBefore,
                                   const std::vector<Event>& eventsAfter,
                                   const std::vector<Occurrence>& occurrencesAfter) {
    std::set<std::string> existed;
    for (const Event& event : eventsBefore) {
        existed.insert(event.id);
    }
    std::set<std::string> appointments;
    for (const Occurrence& occurrence : occurrencesAfter) {
        if (occurrence.appointmentDate && occurrence.eventId) {
            appointments.insert(*occurrence.eventId);
        }
    }
    // An ordered set gives the ascending order that callers are promised and drops repeats.
    std::set<std::string> result;
    for (const Event& event : eventsAfter) {
        // With events {a} before and {a, b, c} after, and an appointment linked to b alone, only b
        // is returned.
        if (!existed.contains(event.id) && appointments.contains(event.id)) {
            result.insert(event.id);
        }
    }
    return {result.begin(), result.end()};
}

std::optional<AgendaChange> afterAgendaChange(const std::optional<std::string>& former,
                                              const std::optional<std::string>& current,
                                              const std::vector<Occurrence>& occurrences,
                                              const std::vector<Event>& events,
                                              CalendarDate today) {
    if (former == current) {
        return std::nullopt;
    }
    std::vector<const Occurrence*> ahead;
    for (const Occurrence& occurrence : occurrences) {
        if (isOpenBookingFrom(occurrence, today)) {
            ahead.push_back(&occurrence);
        }
    }
    // Towards a system calendar one open booking is enough, also when the former agenda was
    // another system calendar.
    if (current) {
        return ahead.empty() ? std::nullopt : std::optional(AgendaChange::toSystem);
    }
    std::set<std::string> copied;
    for (const Event& event : events) {
        if (event.copyUid) {
            copied.insert(event.id);
        }
    }
    // Back to the own agenda, a booking matters only if it has a trace in a calendar: its own uid
    // there, or an own event that was copied.
    bool inCalendar = std::any_of(ahead.begin(), ahead.end(), [&](const Occurrence* occurrence) {
        return occurrence->calendarEventUid ||
               (occurrence->eventId && copied.contains(*occurrence->eventId));
    });
    return inCalendar ? std::optional(AgendaChange::toNorvalle) : std::nullopt;
}

std::vector<std::string> openEventIds(const std::vector<Occurrence>& occurrences,
                                      CalendarDate day) {
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : occurrences) {
        if (isOpenBookingFrom(occurrence, day) && occurrence.eventId) {
            ids.push_back(*occurrence.eventId);
        }
    }
    // Sorting a vector, not filling a set, keeps an id that several occurrences share.
    std::sort(ids.begin(), ids.end());
    return ids;
}

JSONValue toJSON(AgendaChange change) {
    // The qualified name reaches the general raw-value conversion; unqualified, the call would
    // pick this very function and recurse.
    return norvalle::toJSON(change);
}

AgendaChange fromJSON(const JSONValue& json, std::type_identity<AgendaChange> type) {
    return norvalle::fromJSON(json, type);
}

} // namespace norvalle::BookingEvents
