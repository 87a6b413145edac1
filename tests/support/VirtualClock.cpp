// The test clock: moves time by hand and fires timers on the way.
#include "tests/support/VirtualClock.hpp"

namespace norvalle {

VirtualClock::VirtualClock(WallMoment wallStart) : wall_(wallStart) {}

Timer VirtualClock::startTimer(BootTime deadline, std::function<void()> fire) {
    return Timer(queue_, queue_->add(deadline, std::move(fire)));
}

void VirtualClock::advance(BootClock::duration duration) {
    const auto end = boot_ + duration;
    // One deadline at a time, so a timer started by a call fires in the same advance
    // when it falls due before its end.
    for (auto next = queue_->earliest(); next && *next <= end; next = queue_->earliest()) {
        if (*next > boot_) {
            wall_ += *next - boot_;
            boot_ = *next;
        }
        queue_->fireDue(boot_);
    }
    wall_ += end - boot_;
    boot_ = end;
}

void VirtualClock::suspend(BootClock::duration duration) {
    wall_ += duration;
    boot_ += duration;
    queue_->fireDue(boot_);
}

} // namespace norvalle
