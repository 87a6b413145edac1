#include "app/model/agenda/DerivedAgenda.hpp"

#include "app/model/agenda/DerivedIndexes.hpp"
#include "app/model/agenda/LinkedEvents.hpp"
#include "core/bookings/BookingDisplay.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Each booking under every key that names its event; a later booking replaces an
// earlier one on the same key.
void enterBookings(Derived& derived, const Derived::Sources& sources) {
    for (const OpenBooking& booking : derived.openBookings) {
        const Occurrence& occurrence = booking.occurrence;
        derived.bookingByTracker.insert_or_assign(booking.trackerId, booking);
        if (occurrence.eventId) {
            derived.bookingByEventId.insert_or_assign(*occurrence.eventId, booking);
            if (auto localId = LinkedEvents::copyLocalId(sources.copyLinks, *occurrence.eventId))
                derived.bookingByEventId.insert_or_assign(*localId, booking);
            if (auto uid = LinkedEvents::copyUid(sources.state, *occurrence.eventId))
                derived.bookingByUid.insert_or_assign(*uid, booking);
        }
        if (auto link = sources.bookingLinks.find(occurrence.id);
            link != sources.bookingLinks.end())
            derived.bookingByEventId.insert_or_assign(link->second.eventId, booking);
        if (occurrence.calendarEventUid)
            derived.bookingByUid.insert_or_assign(*occurrence.calendarEventUid, booking);
    }
}

// The events that mirror the occurrences the agenda draws itself. Only the masked
// occurrences that name an own event or a calendar uid (`linked`), and the own events
// they name, can hide anything, so only those are handed to the core's rule.
void enterHidden(Derived& derived, const Derived::Sources& sources,
                 const std::vector<Occurrence>& linked) {
    const BookingEvents::Display& display = sources.listing->display;
    // Ascending, as the display keeps it.
    const auto isMasked = [&](const std::string& occurrenceId) {
        return std::binary_search(display.masked.begin(), display.masked.end(), occurrenceId);
    };
    std::vector<std::string> maskedIds;
    std::vector<Occurrence> maskedOccurrences;
    std::vector<Event> namedEvents;
    for (const Occurrence& occurrence : linked) {
        if (!isMasked(occurrence.id))
            continue;
        maskedIds.push_back(occurrence.id);
        maskedOccurrences.push_back(occurrence);
        if (!occurrence.eventId)
            continue;
        if (auto event = sources.state.events.find(*occurrence.eventId);
            event != sources.state.events.end())
            namedEvents.push_back(event->second.value);
        if (auto localId = LinkedEvents::copyLocalId(sources.copyLinks, *occurrence.eventId))
            derived.hiddenIds.insert(*localId);
    }
    const BookingEvents::Hidden hidden =
        BookingEvents::hidden(maskedIds, display.done, maskedOccurrences, namedEvents, {});
    insertAll(hidden.events, derived.hiddenIds);
    insertAll(hidden.uids, derived.hiddenUids);
    for (const auto& [occurrenceId, link] : sources.bookingLinks)
        if (isMasked(occurrenceId))
            derived.hiddenIds.insert(link.eventId);
}

std::vector<Slot> slotsOf(const Derived::Sources& sources) {
    std::vector<Slot> placed;
    for (const Entry& entry : sources.listing->entries) {
        if (!entry.cycle().appointmentDate)
            continue;
        const std::optional<WallTime> time = WallTime::read(entry.cycle().appointmentTime);
        placed.push_back({entry, *entry.cycle().appointmentDate,
                          time.value_or(sources.defaultStart), !time.has_value()});
    }
    return placed;
}

// Every booking link's event and copy link's local identifier, every own event with a
// copy (by id); every own event's copy uid beside the occurrences' uids.
void enterLinked(Derived& derived, const Derived::Sources& sources,
                 const std::set<std::string>& uids) {
    for (const auto& [occurrenceId, link] : sources.bookingLinks)
        derived.linkedIds.insert(link.eventId);
    for (const auto& [eventId, link] : sources.copyLinks)
        if (link.localId)
            derived.linkedIds.insert(*link.localId);
    derived.linkedUids = uids;
    for (const auto& [id, record] : sources.state.events)
        if (record.value.copyUid) {
            derived.linkedIds.insert(id);
            derived.linkedUids.insert(*record.value.copyUid);
        }
}

} // namespace

Derived Derived::build(const Sources& sources) {
    Derived derived;
    derived.occurrences = sources.occurrences;
    if (!derived.occurrences || derived.occurrences->revision != sources.revision)
        derived.occurrences = std::make_shared<const OccurrenceScan>(
            OccurrenceScan::of(sources.state, sources.revision));
    derived.openBookings = derived.occurrences->openBookings;
    enterBookings(derived, sources);
    enterHidden(derived, sources, derived.occurrences->linked);
    derived.slotsByDay = groupByDay(slotsOf(sources));
    derived.done = DoneSlots(sources.listing);
    enterLinked(derived, sources, derived.occurrences->uids);
    derived.revision = sources.revision;
    derived.linksRevision = sources.linksRevision;
    derived.today = sources.today;
    derived.passingRevision = sources.passingRevision;
    return derived;
}

} // namespace norvalle
