// The pending timers of one clock, kept by deadline and by id.
#include "app/clock/TimerQueue.hpp"

#include <vector>

namespace norvalle {

std::uint64_t TimerQueue::add(BootTime deadline, Fire fire) {
    auto id = ++lastId_;
    timers_.emplace(Key{deadline, id}, std::move(fire));
    deadlines_.emplace(id, deadline);
    return id;
}

bool TimerQueue::remove(std::uint64_t id) {
    auto found = deadlines_.find(id);
    if (found == deadlines_.end())
        return false;
    timers_.erase(Key{found->second, id});
    deadlines_.erase(found);
    return true;
}

std::optional<BootTime> TimerQueue::earliest() const {
    if (timers_.empty())
        return std::nullopt;
    return timers_.begin()->first.first;
}

void TimerQueue::fireDue(BootTime now) {
    std::vector<Key> due;
    for (auto entry = timers_.begin(); entry != timers_.end() && entry->first.first <= now; ++entry)
        due.push_back(entry->first);
    for (const auto& key : due) {
        auto found = timers_.find(key);
        if (found == timers_.end())
            continue;
        auto fire = std::move(found->second);
        timers_.erase(found);
        deadlines_.erase(key.second);
        // The call may start, cancel or destroy timers of this queue.
        fire();
    }
}

} // namespace norvalle
