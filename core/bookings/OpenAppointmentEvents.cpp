// The own events of open appointments from a day on.
#include "core/bookings/OpenAppointmentEvents.hpp"

#include <algorithm>

namespace norvalle::BookingEvents {

std::vector<std::string> openAppointmentEventIds(const std::vector<Occurrence>& occurrences,
                                                 CalendarDate day) {
    std::vector<std::string> ids;
    for (const Occurrence& occurrence : occurrences) {
        // The date and the id are optional, so each is tested before it is dereferenced; an
        // appointment on `day` itself counts.
        if (occurrence.isOpen() && occurrence.appointmentDate &&
            *occurrence.appointmentDate >= day && occurrence.eventId)
            ids.push_back(*occurrence.eventId);
    }
    // Makes the result independent of the order of the occurrences; repeated ids end up adjacent.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace norvalle::BookingEvents
