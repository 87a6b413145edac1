/*
 * Builds an event's comparison moment; the all-day flag overrides any stored start time.
 */
#include "core/bookings/CopyPassRecords.hpp"

namespace norvalle::CopyPass {

BookingFollow::Moment startMoment(const Event& event) {
    if (event.allDay) {
        return {event.startDate, std::nullopt};
    }
    return {event.startDate, event.startTime};
}

} // namespace norvalle::CopyPass
