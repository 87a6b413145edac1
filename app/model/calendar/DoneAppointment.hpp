#pragma once

// Whether a completion moved the appointment that the booking event shows.

#include "core/calendar/Occurrence.hpp"

#include <map>
#include <string>

namespace norvalle {

// True when the occurrence is done with an appointment day, and it was not done
// before, or was done with another appointment day or time (a time present on one side
// only differs). `before` indexes the thing's occurrences before the action by id.
bool doneAppointmentChanged(const Occurrence& occurrence,
                            const std::map<std::string, const Occurrence*>& before);

} // namespace norvalle
