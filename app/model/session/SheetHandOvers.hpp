#pragma once

// The short waits between one sheet closing and the next one opening: the next sheet
// is opened 0.35 s after the first was told to close, so that the first has gone.

#include "app/clock/Clock.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace norvalle {

class SheetHandOvers {
public:
    static constexpr std::chrono::milliseconds wait{350};

    // `clock` must outlive the hand-overs.
    explicit SheetHandOvers(Clock& clock) : clock_(clock) {}

    // Calls `open` once the wait has passed on the boot clock. Each hand-over waits on
    // its own; those still waiting when this goes are dropped.
    void handOver(std::function<void()> open);
    // Hand-overs still waiting.
    std::size_t waiting() const { return waits_.size(); }

private:
    Clock& clock_;
    std::map<std::uint64_t, Timer> waits_;
    std::uint64_t lastId_ = 0;
};

} // namespace norvalle
