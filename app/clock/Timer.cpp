// The handle of one timer: it reaches its clock's queue only while the queue lives.
#include "app/clock/Timer.hpp"

#include "app/clock/TimerQueue.hpp"

#include <utility>

namespace norvalle {

Timer::Timer(std::weak_ptr<TimerQueue> queue, std::uint64_t id)
    : queue_(std::move(queue)), id_(id) {}

Timer::~Timer() {
    cancel();
}

Timer::Timer(Timer&& other) noexcept
    : queue_(std::move(other.queue_)), id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        cancel();
        queue_ = std::move(other.queue_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Timer::cancel() {
    if (auto queue = queue_.lock())
        queue->remove(id_);
    queue_.reset();
    id_ = 0;
}

bool Timer::isActive() const {
    auto queue = queue_.lock();
    return queue && queue->contains(id_);
}

} // namespace norvalle
