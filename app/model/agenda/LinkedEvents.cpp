/*
 * Ties an occurrence to calendar events by looking it up in the links and the state; an id that is
 * not found adds nothing, so the keys may come back empty.
 */
#include "app/model/agenda/LinkedEvents.hpp"

namespace norvalle::LinkedEvents {

std::optional<std::string> copyLocalId(const CopyPass::Links& copyLinks,
                                       const std::string& eventId) {
    auto link = copyLinks.find(eventId);
    return link == copyLinks.end() ? std::nullopt : link->second.localId;
}

std::optional<std::string> copyUid(const GlobalState& state, const std::string& eventId) {
    auto event = state.events.find(eventId);
    return event == state.events.end() ? std::nullopt : event->second.value.copyUid;
}

Keys ofOccurrence(const Occurrence& occurrence, const GlobalState& state,
                  const BookingLinks& bookingLinks, const CopyPass::Links& copyLinks) {
    Keys keys;
    // Copy links and own events are keyed by the own event's id, so both lookups need an
    // occurrence that names one.
    if (occurrence.eventId) {
        if (auto localId = copyLocalId(copyLinks, *occurrence.eventId))
            keys.ids.insert(*localId);
        if (auto uid = copyUid(state, *occurrence.eventId))
            keys.uids.insert(*uid);
    }
    // Booking links are keyed by the occurrence's own id, so this one counts without an own event
    // too.
    if (auto link = bookingLinks.find(occurrence.id); link != bookingLinks.end())
        keys.ids.insert(link->second.eventId);
    if (occurrence.calendarEventUid)
        keys.uids.insert(*occurrence.calendarEventUid);
    return keys;
}

} // namespace norvalle::LinkedEvents
