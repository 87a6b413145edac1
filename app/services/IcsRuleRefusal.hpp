#pragma once

// The repeating rules this reader does not follow, and why. Private to the event file's
// implementation (included by .cpp files only), so that libical stays out of every
// public header.

#include "app/services/IcsRuleCalendar.hpp"

#include <libical/ical.h>
#include <optional>
#include <string>
#include <vector>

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
//   day of the rule, and refused where none may ever hold one, or only centuries apart.
//   Each of these was measured to keep one call of libical busy for seconds to minutes
//   (one then overran libical's stack): weekday or BYSETPOS positions beyond what the
//   longest month or year of the named months or calendar holds; weekday positions
//   within month or year days they may never fall on (BYMONTHDAY=1;BYDAY=5MO), or counted
//   apart from them (a yearly rule with month days and no month); BYSETPOS beyond the
//   first or last among such limited days, or with SKIP; week numbers limited by months
//   or weekday positions; month days none of the named months ever holds (the 30th of
//   the Hebrew Tevet); and, in yearly rules of the Chinese calendar or Dangi without a
//   SKIP that moves it, the twelfth leap month, named (BYMONTH=12L) or taken from a
//   DTSTART in one (searched for over a minute, UNTIL notwithstanding). Other leap months
//   are walked. A leap month the calendar never has (BYMONTH=6L of the Hebrew calendar)
//   gives no start, as no year holds it, where libical would give the ordinary month.
// A Gregorian monthly or yearly rule whose BYSETPOS asks only for positions no month or
// year can hold (BYDAY=MO;BYSETPOS=6), or whose BYDAY only for weekdays no month or year
// holds (BYDAY=6MO), is refused too, as is a daily one whose BYSETPOS asks only for
// positions past the times a day holds (BYHOUR=9,17;BYSETPOS=3).
std::optional<std::string> icsRuleRefusal(const icalrecurrencetype& rule,
                                          const icaltimetype& start);

// The leap months (5 for 5L) `rule` asks for: by BYMONTH or, for a yearly rule that names
// no month, week or day of its own, by the month of DTSTART, `first` in the rule's
// calendar.
std::vector<int> icsLeapMonthsAsked(const icalrecurrencetype& rule,
                                    const IcsRuleCalendar::Day& first);

} // namespace norvalle
