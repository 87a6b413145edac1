#pragma once

// The system's time zones by the names calendar files give them.

#include "app/clock/DayBridge.hpp"

#include <string>

namespace norvalle {

// The system's zone (as ICU knows it) whose identifier is `tzid` but for the case of its
// letters ("AMERICA/NEW_YORK" for America/New_York); none when no identifier is. The
// identifiers are listed once per process.
const DayBridge* icsSystemZoneInAnyCase(const std::string& tzid);

// The system's zone that ICU's table of Windows zones gives for the Windows zone name
// `tzid`, in any case ("Eastern Standard Time" for America/New_York), as mail servers
// write them without a VTIMEZONE: the zone of the name's territory-less mapping (region
// "001"). None when the table does not name it. The table is read once per process.
const DayBridge* icsSystemZoneOfWindowsName(const std::string& tzid);

} // namespace norvalle
