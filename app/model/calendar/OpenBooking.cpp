// Gathering the open bookings of a state.
#include "app/model/calendar/OpenBooking.hpp"

namespace norvalle {

// Walks the occurrence records and copies out the open ones that have an appointment day and
// belong to an active tracker.
std::vector<OpenBooking> openBookings(const GlobalState& state) {
    std::vector<OpenBooking> bookings;
    for (const auto& [id, record] : state.occurrences) {
        const Occurrence& occurrence = record.value.occurrence;
        if (!occurrence.isOpen() || !occurrence.appointmentDate)
            continue;
        // An occurrence may name a tracker the state does not hold; it is then skipped like one of
        // an inactive tracker.
        auto thing = state.trackers.find(record.value.trackerId);
        if (thing == state.trackers.end() || thing->second.value.state != TrackerState::active)
            continue;
        bookings.push_back({record.value.trackerId, occurrence, record.updatedAt});
    }
    return bookings;
}

} // namespace norvalle
