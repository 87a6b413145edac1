#pragma once

#include "app/clock/Clock.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

// The pending timers of one clock, in the order they are due.
namespace norvalle {

class TimerQueue {
public:
    using Fire = std::function<void()>;

    // Adds a timer; ids start at 1 and are never reused.
    std::uint64_t add(BootTime deadline, Fire fire);
    // False when no such timer is pending.
    bool remove(std::uint64_t id);
    bool contains(std::uint64_t id) const { return deadlines_.contains(id); }
    bool empty() const { return deadlines_.empty(); }
    std::size_t size() const { return deadlines_.size(); }
    // The deadline of the next timer; none while nothing is pending.
    std::optional<BootTime> earliest() const;

    // Calls every timer due at `now` when this pass starts, in deadline then start
    // order, each taken off the queue before its call. A timer cancelled by an earlier
    // call of the pass does not fire; one started by a call waits for the next pass, so
    // a timer that restarts itself cannot keep the pass going.
    void fireDue(BootTime now);

private:
    using Key = std::pair<BootTime, std::uint64_t>;

    std::map<Key, Fire> timers_;
    std::map<std::uint64_t, BootTime> deadlines_;
    std::uint64_t lastId_ = 0;
};

} // namespace norvalle
