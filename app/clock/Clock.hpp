#pragma once

#include "app/clock/Timer.hpp"

#include <chrono>
#include <functional>

// The application's one source of time and timers. Deadlines count on the boot clock,
// which keeps running while the machine sleeps, so a timer due during a suspend fires
// as soon as the machine wakes rather than when the awake time adds up.
namespace norvalle {

// Time since the machine started, the time it spent suspended included (Linux's
// CLOCK_BOOTTIME). Its time points come only from a Clock.
struct BootClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<BootClock>;
    static constexpr bool is_steady = true;
};

using BootTime = BootClock::time_point;
using WallMoment = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;

    // The wall clock: what the user reads, set by hand or by time sync, so it may jump.
    virtual WallMoment wallNow() const = 0;
    // The boot clock: never goes back, counts through suspend.
    virtual BootTime bootNow() const = 0;

    // Calls `fire` once, from the event loop of the calling thread, when the boot clock
    // reaches `deadline`; a deadline already passed fires at the next turn of the loop,
    // never inside this call. Timers due together fire in deadline order, then in the
    // order they were started. The timer ends when it fired, is cancelled or destroyed.
    [[nodiscard]] virtual Timer startTimer(BootTime deadline, std::function<void()> fire) = 0;

    // A timer that fires once `delay` has passed on the boot clock.
    [[nodiscard]] Timer startTimerAfter(BootClock::duration delay, std::function<void()> fire) {
        return startTimer(bootNow() + delay, std::move(fire));
    }
};

} // namespace norvalle
