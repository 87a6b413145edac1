#pragma once

// The kernel's notice of a set wall clock: a timerfd on the real-time clock armed far
// in the future with TFD_TIMER_CANCEL_ON_SET, which the kernel cancels whenever the
// clock is set, and at each resume from suspend, which it counts as one.

#include "app/clock/WallClockJumps.hpp"

#include <memory>

class QSocketNotifier;

namespace norvalle {

// Lives on the thread that created it, which must run a Qt event loop.
class SystemWallClockJumps final : public WallClockJumps {
public:
    // Throws std::system_error when the kernel gives no such timer.
    SystemWallClockJumps();
    ~SystemWallClockJumps() override;
    SystemWallClockJumps(const SystemWallClockJumps&) = delete;
    SystemWallClockJumps& operator=(const SystemWallClockJumps&) = delete;

    void setListener(std::function<void()> listener) override { listener_ = std::move(listener); }

private:
    // Arms the timer at the far end of time; false when the kernel refuses.
    bool arm();
    void readable();

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> listener_;
};

} // namespace norvalle
