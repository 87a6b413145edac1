#pragma once

// The repeating rules this reader does not follow, and why. Private to the event file's
// implementation (included by .cpp files only), so that libical stays out of every
// public header.

#include <libical/ical.h>
#include <optional>
#include <string>

namespace norvalle {

// Why `rule`, repeating from `start` (DTSTART), gives no start here, without asking
// libical to follow it; none when it is followed.
//
// libical cannot be stopped inside one call of its iterator: it looks at candidate
// times until one matches, and for a monthly or yearly rule it expands period after
// period until one holds a day, with no end when none ever does (BYDAY=MO;BYSETPOS=6
// looks at every month for ever, with UNTIL or COUNT as without). The reader keeps every
// call short by walking Gregorian rules only where they can give starts, for which it
// tells the days a rule admits. It cannot for a rule of another calendar (RSCALE other
// than GREGORIAN), whose days ICU computes, nor for one whose invalid days move to
// others (SKIP other than OMIT). Of those:
// - a step under a day is refused: libical looks at each second, minute or hour one by
//   one, through ICU (a minutely rule of the Chinese calendar took minutes a listing);
// - a daily or weekly step is followed: each call stops at the asked end, which the
//   budget can pay for;
// - a monthly or yearly step is followed where some month or year every few holds a
//   day of the rule, which it is refused where none may ever hold one: weekday
//   positions or BYSETPOS positions beyond the longest month or year of its calendar,
//   weekday positions (5MO) within month or year days (BYMONTHDAY=1) that they may never
//   meet, or month days that none of its months ever holds (the 30th of the Hebrew
//   Tevet), or leap months of a calendar that has none; and where centuries may pass
//   between two: the leap months of the Chinese and Dangi calendars, named (BYMONTH=6L)
//   or taken from a DTSTART in one, without a SKIP that moves them (measured: a yearly
//   rule of the leap twelfth month searched for more than five minutes, one of the
//   ninth for over a second a call).
// A Gregorian monthly or yearly rule whose BYSETPOS asks only for positions no month or
// year can hold (BYDAY=MO;BYSETPOS=6), or whose BYDAY only for weekdays no month or year
// holds (BYDAY=6MO), is refused too.
std::optional<std::string> icsRuleRefusal(const icalrecurrencetype& rule,
                                          const icaltimetype& start);

} // namespace norvalle
