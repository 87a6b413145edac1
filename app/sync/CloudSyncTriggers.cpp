// What asks the driver for a pass, the one gate every request goes through, and the
// driver's timers on the boot clock (they count through suspend).
#include "app/sync/CloudSync.hpp"

#include <QPointer>

namespace norvalle {
namespace {

std::chrono::seconds seconds(std::int64_t count) {
    return std::chrono::seconds(count);
}

} // namespace

void CloudSync::start() {
    if (started_) {
        return;
    }
    started_ = true;
    QPointer<CloudSync> self(this);
    services_.activation.onEveryActivation([self] {
        if (self) {
            self->didBecomeActive();
        }
    });
    services_.wake.onEveryWake([self] {
        if (self) {
            self->didWake();
        }
    });
    // Comes before the launch kick, so a monitor that reports at once has set networkUp_ by then,
    // and an offline launch is remembered in dueOnNetwork_.
    services_.network.start([self](bool satisfied) {
        if (self) {
            self->pathChanged(satisfied);
        }
    });
    armBackgroundTimer();
    kick(SyncReason::launch);
}

void CloudSync::kick(SyncReason reason) {
    if (quitting_ || phase_ != SyncPhase::on) {
        return;
    }
    // Dropped without a mark: the timer of armRetryTimer() lifts the block and asks again itself.
    if (blockedUntil_ && *blockedUntil_ > services_.clock.bootNow()) {
        return;
    }
    if (!networkUp_) {
        dueOnNetwork_ = true;
        return;
    }
    if (running_) {
        again_ = true;
        return;
    }
    setLastReason(reason);
    running_ = true;
    runPass([this] {
        // Cleared before the kick below, which would otherwise take the ended pass for a running
        // one and only set again_.
        running_ = false;
        if (again_) {
            again_ = false;
            kick(SyncReason::again);
        }
        // Moved out first, as a waiter that finds a new pass running puts itself back on the list
        // during the loop.
        auto waiters = std::move(passEndWaiters_);
        passEndWaiters_.clear();
        for (auto& waiter : waiters) {
            waiter();
        }
    });
}

void CloudSync::whenNoPassRuns(std::function<void()> then) {
    if (!running_) {
        then();
        return;
    }
    // A pass may start another as it ends: look again after each end.
    passEndWaiters_.push_back([this, then = std::move(then)] { whenNoPassRuns(then); });
}

void CloudSync::noteChange() {
    ++changeCount_;
    if (phase_ != SyncPhase::on) {
        return;
    }
    const BootTime now = services_.clock.bootNow();
    // Each change pushes the pass back by the quiet time, but not past the maximum counted from
    // the first unsent one. With 5 and 30 seconds, a change at 28 after a first at 0 gives min(33,
    // 30), so 30.
    const BootTime first = firstUnsent_.value_or(now);
    firstUnsent_ = first;
    const BootTime deadline = std::min(now + seconds(services_.timing.afterChange.quietSeconds),
                                       first + seconds(services_.timing.afterChange.maxSeconds));
    changeTimer_ = services_.clock.startTimer(deadline, [this] {
        firstUnsent_.reset();
        kick(SyncReason::change);
    });
}

void CloudSync::cancelChangeTimer() {
    changeTimer_.cancel();
}

void CloudSync::didBecomeActive() {
    if (quitting_) {
        return;
    }
    const BootTime now = services_.clock.bootNow();
    const auto foregroundAfter = seconds(services_.timing.foregroundAfterSeconds);
    if (phase_ == SyncPhase::on && (!accountReadAt_ || now - *accountReadAt_ >= foregroundAfter)) {
        refreshAccount(std::function<void()>{});
    }
    // Wall time, as the last success is kept across launches, where boot times may no longer
    // compare.
    const WallMoment wall = services_.clock.wallNow();
    if (!saved_.lastSuccess || wall - *saved_.lastSuccess >= foregroundAfter) {
        kick(SyncReason::foreground);
    }
}

void CloudSync::pathChanged(bool satisfied) {
    if (quitting_) {
        return;
    }
    const bool previous = networkUp_;
    networkUp_ = satisfied;
    if (!satisfied || previous) {
        return;
    }
    // Coming back online asks for a pass only when one was missed, failures are counted or changes
    // wait: 4 sent of 5 counted is enough.
    if (!dueOnNetwork_ && failures_ == 0 && sentCount_ >= changeCount_) {
        return;
    }
    dueOnNetwork_ = false;
    failures_ = 0;
    kick(SyncReason::network);
}

void CloudSync::armBackgroundTimer() {
    const auto every = seconds(std::max<std::int64_t>(1, services_.timing.backgroundEverySeconds));
    backgroundTimer_ = services_.clock.startTimerAfter(every, [this] {
        // Each timer fires once, so the next is armed first; the floor of 1 above keeps a zero
        // setting from firing without pause.
        armBackgroundTimer();
        backgroundActivityFired();
    });
}

void CloudSync::armStallTimer() {
    stallTimer_.cancel();
    if (!saved_.failingSince) {
        return;
    }
    // Failing for 600 of 3600 seconds leaves 3000 to wait. Once none remain no timer is needed, as
    // the limit has already passed.
    const auto remaining = *saved_.failingSince + seconds(services_.timing.stalledAfterSeconds) -
                           services_.clock.wallNow();
    if (remaining <= WallMoment::duration::zero()) {
        return;
    }
    stallTimer_ = services_.clock.startTimerAfter(remaining, [this] {
        ++stallCheck_;
        emit stallCheckChanged();
    });
}

void CloudSync::armRetryTimer(std::int64_t delay) {
    retryTimer_ = services_.clock.startTimerAfter(seconds(delay), [this] {
        // Lifted before the kick, which the block could otherwise still refuse.
        blockedUntil_.reset();
        kick(SyncReason::retry);
    });
}

} // namespace norvalle
