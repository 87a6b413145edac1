/*
 * Reduces a store event to the identifiers, times and cancelled mark that matching a booking
 * needs.
 */
#include "app/services/BookingEvent.hpp"

namespace norvalle {

std::optional<BookingEvent> BookingEvent::of(const StoreEvent& event) {
    if (!event.eventIdentifier || !event.start)
        return std::nullopt;
    std::optional<std::string> uid;
    // An empty external id counts as none, so two events without one never look alike by it.
    if (event.externalId && !event.externalId->empty())
        uid = event.externalId;
    return BookingEvent{*event.eventIdentifier,
                        uid,
                        event.calendarId,
                        *event.start,
                        event.isAllDay,
                        event.lastModified,
                        event.status == EventStatus::cancelled};
}

} // namespace norvalle
