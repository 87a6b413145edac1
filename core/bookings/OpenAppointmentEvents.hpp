#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Occurrence.hpp"

#include <string>
#include <vector>

namespace norvalle::BookingEvents {

// The own events of appointments still to come as of `day`: the eventId of every open
// occurrence whose appointment date is `day` or later, in ascending text order,
// duplicates kept. Deleting a thing removes these events with it.
std::vector<std::string> openAppointmentEventIds(const std::vector<Occurrence>& occurrences,
                                                 CalendarDate day);

} // namespace norvalle::BookingEvents
