#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/TimerQueue.hpp"

#include <memory>

class QSocketNotifier;

// The real clock of the application: the system's wall clock and boot clock, and
// timers on one timerfd of the boot clock watched by the event loop.
namespace norvalle {

// Lives on the thread that created it, which must run a Qt event loop; create it after
// the QCoreApplication. A timer's call must not destroy the clock.
class SystemClock final : public Clock {
public:
    // Throws std::system_error when the kernel gives no timer on the boot clock.
    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    WallMoment wallNow() const override;
    BootTime bootNow() const override;
    [[nodiscard]] Timer startTimer(BootTime deadline, std::function<void()> fire) override;

private:
    // Sets the timerfd to the earliest deadline, or disarms it.
    void arm();
    void expired();

    std::shared_ptr<TimerQueue> queue_ = std::make_shared<TimerQueue>();
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace norvalle
