#include "core/bookings/CopyPassRecords.hpp"

namespace norvalle::CopyPass {

BookingFollow::Moment Base::moment() const {
    if (event.allDay) {
        return {event.startDate, std::nullopt};
    }
    return {event.startDate, event.startTime};
}

} // namespace norvalle::CopyPass
