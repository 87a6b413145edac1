#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/TimerQueue.hpp"

#include <chrono>
#include <memory>

// A clock for tests: time stands still until the test moves it, and timers fire only
// while it does, from inside the call that moves the time.
namespace norvalle {

class VirtualClock final : public Clock {
public:
    // The boot clock starts an hour after the boot.
    explicit VirtualClock(WallMoment wallStart);

    WallMoment wallNow() const override { return wall_; }
    BootTime bootNow() const override { return boot_; }
    [[nodiscard]] Timer startTimer(BootTime deadline, std::function<void()> fire) override;

    // Time runs on by `duration` with the process running: each timer fires when its
    // deadline comes, with both clocks reading that deadline. advance(0) fires the
    // timers already due. A timer that keeps starting itself due at once keeps it
    // going, as it would keep a real event loop busy.
    void advance(BootClock::duration duration);
    // The machine sleeps for `duration`: both clocks jump at once while nothing runs,
    // then the timers whose deadline passed fire, in order, with the clocks at the wake.
    void suspend(BootClock::duration duration);
    // The wall clock is set (by hand or by time sync); the boot clock does not move.
    void setWall(WallMoment wall) { wall_ = wall; }

    std::size_t pendingTimers() const { return queue_->size(); }

private:
    std::shared_ptr<TimerQueue> queue_ = std::make_shared<TimerQueue>();
    WallMoment wall_;
    BootTime boot_{std::chrono::hours{1}};
};

} // namespace norvalle
