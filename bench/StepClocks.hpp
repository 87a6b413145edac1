#pragma once

// The clocks a step benchmark reads: the processor time of the calling thread, which is
// what a step costs the window, and the wall time a user waits.

#include <chrono>
#include <ctime>

namespace norvalle::bench {

using WallClock = std::chrono::steady_clock;

// The processor time the calling thread has used, in milliseconds.
inline double threadProcessorMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double millisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

} // namespace norvalle::bench
