#pragma once

// How libical reads a rule that steps in hours, minutes or seconds from a whole-day
// start. Private to the event file's implementation (included by .cpp files only), so
// that libical stays out of every public header.

#include <libical/ical.h>
#include <optional>

namespace norvalle {

// libical 3.0 walks such a rule through times it keeps but does not show, and gives
// the date of each time that passes the rule's checks: each date many times over. It
// checks those times at DTSTART's time of day, midnight, so the lists of hours, minutes
// or seconds it checks (BYHOUR of an hourly rule, BYHOUR and BYMINUTE of a minutely
// one, ...) admit every time when each holds 0 and none otherwise. The list of the
// rule's own unit it also walks, each value once per unit above, whatever INTERVAL.
// The dates it gives are therefore the days of the rule walked as times from DTSTART's
// midnight without the lists of units above its own.
//
// That rule of times, whose days are the dates `rule` gives after DTSTART; none when it
// gives none. UNTIL becomes the last second of its day, as libical lets every time of
// that date through. Without COUNT only the days matter, so the rule looks at one time
// a day at most: a step under a day, or a list of its own unit, reaches every day and
// becomes a step of 24 hours (libical checks the days of every step under a day by the
// same parts); a longer step keeps its own times, without the lists that only place
// times within it. With COUNT, libical counts every time, so the rule keeps them all.
// A rule stepping by a day or more is its own.
std::optional<icalrecurrencetype> icsTimesOfDateRule(const icalrecurrencetype& rule);

} // namespace norvalle
