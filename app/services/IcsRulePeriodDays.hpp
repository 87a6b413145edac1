#pragma once

// How many days one month or year of a repeating rule can hold. Private to the event
// file's implementation (included by .cpp files only), so that libical stays out of
// every public header.

#include <cstdint>
#include <libical/ical.h>
#include <optional>

namespace norvalle {

// The most days a month and a year hold in a rule's calendar: the Gregorian by default.
struct IcsPeriodLengths {
    std::int64_t month = 31;
    std::int64_t year = 366;

    // The most times one weekday falls in a period of that many days.
    static std::int64_t weekdayTimesIn(std::int64_t days) { return (days + 6) / 7; }
};

// The most days libical gathers in one period of a monthly or yearly rule, before
// BYSETPOS picks among them, reckoned from the BY lists alone and never fewer than it
// gathers in any month or year (a weekday falls five times at most in a Gregorian month,
// 53 in its year; a list counts its values even where a month lacks some). None for
// other frequencies, whose periods libical does not gather.
std::optional<std::int64_t> icsMostDaysOfAPeriod(const icalrecurrencetype& rule,
                                                 const IcsPeriodLengths& lengths = {});

} // namespace norvalle
