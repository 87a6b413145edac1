#pragma once

// Paris, the zone the calendar tests read their times in: as the day bridge that turns
// wall times into instants, and as the device's zone the stores and the service read in.

#include "app/clock/DayBridge.hpp"
#include "app/clock/DeviceZone.hpp"
#include "app/clock/Instant.hpp"
#include "tests/support/Day.hpp"

namespace norvalle {

inline const DayBridge paris{"Europe/Paris"};
inline const DeviceZone parisDeviceZone{"Europe/Paris"};

// The instant of a wall time in Paris on an ISO day ("2024-03-04").
inline Instant at(const char* date, int hour, int minute = 0) {
    return paris.instant(day(date), hour, minute, 0);
}

} // namespace norvalle
