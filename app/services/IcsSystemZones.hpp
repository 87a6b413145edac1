#pragma once

// The system's time zones by the names calendar files give them.

#include "app/clock/DayBridge.hpp"

#include <string>

namespace norvalle {

// The system's zone (as ICU knows it) whose identifier is `tzid` but for the case of its
// letters ("AMERICA/NEW_YORK" for America/New_York); none when no identifier is. The
// identifiers are listed once per process.
const DayBridge* icsSystemZoneInAnyCase(const std::string& tzid);

} // namespace norvalle
