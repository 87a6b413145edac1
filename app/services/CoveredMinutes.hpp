#pragma once

// The minutes of a day that a timed piece of the agenda covers.

#include "app/clock/WallTime.hpp"
#include "core/calendar/EngineConfig.hpp"

#include <cstdint>

namespace norvalle {

// The minutes [start, end) of one day.
struct CoveredMinutes {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool operator==(const CoveredMinutes&) const = default;
};

// The end minute a piece covers: a piece that ends at or before its start runs to
// midnight (1440).
inline std::int64_t coveredEnd(WallTime start, WallTime end) {
    return end.minutes <= start.minutes ? EngineConfig::minutesPerDay : end.minutes;
}

} // namespace norvalle
