#pragma once

// libical's wall times as plain seconds, for the arithmetic of walking a repeating
// rule. Private to the event file's implementation (included by .cpp files only), so
// that libical stays out of every public header.

#include <cstdint>
#include <libical/ical.h>

namespace norvalle {

inline constexpr std::int64_t secondsPerDay = 86400;

// The seconds from 1970-01-01 00:00 to `time` on its own clock: a date counts from its
// midnight, and the zone (UTC or none) is not looked at.
std::int64_t wallSecondsOf(const icaltimetype& time);

// The time `seconds` (as wallSecondsOf counts them) in the kind of `like`: a date stays
// a date (the day holding those seconds) and the zone of `like` is kept.
icaltimetype wallTimeAt(std::int64_t seconds, const icaltimetype& like);

// `seconds` rounded down (up) to a multiple of `step`, negative values included.
std::int64_t floorTo(std::int64_t seconds, std::int64_t step);
std::int64_t ceilTo(std::int64_t seconds, std::int64_t step);

} // namespace norvalle
