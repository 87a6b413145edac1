#pragma once

// A file's own time zones that libical would expand at great cost. Private to the event
// file's implementation (included by .cpp files only), so that libical stays out of
// every public header.

#include <libical/ical.h>
#include <string>
#include <vector>

namespace norvalle {

// Times in a zone the system knows are read through ICU; in one it does not, libical
// reads them from the file's VTIMEZONE, whose changes it lists from their first year on
// at the first time read: observances that repeat every minute or hour since 1970 make
// that list grow for minutes. So a zone of `calendar` that the system does not know and
// whose observances repeat more often than yearly, or list more changes than a zone's
// history holds, is read at a fixed offset: its observances give way to one holding the
// first observance's TZOFFSETTO, or, when no offset reads, the zone is taken out and its
// times read as floating. Changes `calendar` once, before any time is read, so that no
// later reading can list those changes; the file's text keeps the zone as written.
//
// Gives what is said about each zone read so.
std::vector<std::string> readCostlyZonesAtFixedOffsets(icalcomponent* calendar);

} // namespace norvalle
