#pragma once

// The open bookings of the state: the booked appointments not yet done.

#include "core/calendar/Occurrence.hpp"
#include "core/records/GlobalState.hpp"

#include <string>
#include <vector>

namespace norvalle {

// An open occurrence with an appointment day, of a thing that is active.
struct OpenBooking {
    std::string trackerId;
    Occurrence occurrence;
    // The stamp of the occurrence record.
    std::string updatedAt;

    bool operator==(const OpenBooking&) const = default;
};

// Every open booking of the state, in the order of its occurrence records.
std::vector<OpenBooking> openBookings(const GlobalState& state);

} // namespace norvalle
