// Removing the coming booked events of things that go.
#include "app/model/calendar/BookedEventsRemoval.hpp"

namespace norvalle {

void BookedEventsRemoval::removeBookedEvents(const std::set<std::string>& thingIds) {
    const CalendarDate today = context_.host.today();
    // Each removal saves the links, which rebuilds the derived data: walk a copy.
    const std::vector<OpenBooking> bookings = context_.host.openBookings();
    for (const OpenBooking& booking : bookings) {
        if (!thingIds.contains(booking.trackerId))
            continue;
        const Occurrence& occurrence = booking.occurrence;
        if (occurrence.eventId || !occurrence.appointmentDate ||
            *occurrence.appointmentDate < today)
            continue;
        const auto& trackers = context_.host.state().trackers;
        auto tracker = trackers.find(booking.trackerId);
        if (tracker == trackers.end())
            continue;
        const std::string title = tracker->second.value.title;
        auto event = finder_.bookingEvent(occurrence.id, occurrence.calendarEventUid);
        if (event.isFound())
            step_.removeBookingEvent(occurrence, event.value(), title);
    }
}

} // namespace norvalle
