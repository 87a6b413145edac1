#pragma once

#include "core/calendar/DateDuration.hpp"

namespace norvalle {

// The same duration pointing the other way: only the direction flips.
inline DateDuration negated(DateDuration duration) {
    duration.isNegative = !duration.isNegative;
    return duration;
}

} // namespace norvalle
