#pragma once

#include <chrono>
#include <functional>

namespace norvalle {

// The wall-clock time, read afresh at every call. The application gives the system
// clock; tests and the timer service give their own.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline WallClock systemWallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

} // namespace norvalle
