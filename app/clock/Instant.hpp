#pragma once

#include <chrono>

namespace norvalle {

// A point in time to the second, as calendar files keep it.
using Instant = std::chrono::sys_seconds;

inline Instant instantFromSeconds(std::int64_t seconds) {
    return Instant{std::chrono::seconds{seconds}};
}

inline std::int64_t secondsOf(Instant instant) {
    return instant.time_since_epoch().count();
}

} // namespace norvalle
