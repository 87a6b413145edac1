#pragma once

// Times of event files in libical's types: private to the event file's implementation
// (included by .cpp files only), so that libical stays out of every public header.

#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"

#include <libical/ical.h>
#include <string>

namespace norvalle {

// How an event file writes its times: as days, as wall times without a zone (read in
// the local zone), in UTC, or as wall times in a named zone.
struct IcsTimeForm {
    enum class Kind { date, floating, utc, zoned };
    Kind kind = Kind::utc;
    std::string tzid;
};

// The form of a date or date-time property.
IcsTimeForm icsTimeFormOf(icalproperty* property);

// The time of a DTSTART, DTEND, EXDATE, RDATE or RECURRENCE-ID property.
icaltimetype icsTimeOf(icalproperty* property);

// The instant of a time written in `form`. A zone reads as the system's zone of that
// identifier, else as the file's own, else as the system's zone whose identifier differs
// only in case, else as the system's zone ICU's table gives for a Windows zone of that
// name; one that none of them knows reads as floating (in `calendar`). A wall time in
// a skipped hour reads with the offset before the gap (RFC 5545, 3.3.5): 02:30 on the
// day the clock goes forward is 03:30. `root` is the
// file's VCALENDAR, for its own zones. Any year from 1 to 9999 reads.
Instant icsInstant(icaltimetype time, const IcsTimeForm& form, icalcomponent* root,
                   const DayBridge& calendar);

// Whether times in the zone `tzid` read in a zone (see icsInstant), not as floating.
bool icsKnowsZone(const std::string& tzid, icalcomponent* root);
// The same instant written in `form` (without zone; the TZID goes into a parameter).
icaltimetype icsTime(Instant instant, const IcsTimeForm& form, icalcomponent* root,
                     const DayBridge& calendar);

// Replaces every property of `kind` by one holding `time`, with a TZID parameter for a
// zoned form.
void setIcsTime(icalcomponent* component, icalproperty_kind kind, icaltimetype time,
                const IcsTimeForm& form);

// Adds a property of `kind` (EXDATE, RDATE) holding `time`.
void addIcsTime(icalcomponent* component, icalproperty_kind kind, icaltimetype time,
                const IcsTimeForm& form);

} // namespace norvalle
