#pragma once

// The repeating rules this reader does not follow, and why. Private to the event file's
// implementation (included by .cpp files only), so that libical stays out of every
// public header.

#include <libical/ical.h>
#include <optional>
#include <string>

namespace norvalle {

// Why `rule` gives no start here, without asking libical; none when it is followed.
//
// libical cannot be stopped inside one call of its iterator: it looks at candidate
// times until one matches. The reader keeps every call short by walking only where a
// rule can give starts, and for that it must tell the days a rule admits. It cannot for
// a rule of another calendar (RSCALE other than GREGORIAN), whose days ICU computes,
// nor for one whose invalid days move to others (SKIP other than OMIT). Of those:
// - a step under a day is refused: libical looks at each second, minute or hour one by
//   one, through ICU (a minutely rule of the Chinese calendar took minutes a listing);
// - a monthly or yearly step is refused: one call, or making the iterator, looks through
//   months or years until one holds a start, without end when none does;
// - a daily or weekly step is followed: each call stops at the asked end, which the
//   budget can pay for.
// A monthly or yearly rule whose BYSETPOS asks only for positions no month or year can
// hold (BYDAY=MO;BYSETPOS=6) is refused too: libical would look at every period up to
// its last year within one call, even with UNTIL or COUNT.
std::optional<std::string> icsRuleRefusal(const icalrecurrencetype& rule);

} // namespace norvalle
