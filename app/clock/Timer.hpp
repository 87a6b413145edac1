#pragma once

#include <cstdint>
#include <memory>

// The handle of one timer started on a Clock.
namespace norvalle {

class TimerQueue;

// Owns one pending timer: cancelling or destroying the handle stops it. A default
// handle holds no timer. Handles outliving their clock are inert.
class Timer {
public:
    Timer() = default;
    Timer(std::weak_ptr<TimerQueue> queue, std::uint64_t id);
    ~Timer();
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer if it has not fired yet; harmless otherwise.
    void cancel();
    // True until the timer fired or was cancelled.
    bool isActive() const;

private:
    std::weak_ptr<TimerQueue> queue_;
    std::uint64_t id_ = 0;
};

} // namespace norvalle
