#pragma once

#include "core/calendar/Mode.hpp"
#include "core/calendar/Schedule.hpp"

#include <cstddef>
#include <cstdint>

namespace norvalle {

// How a thing comes back.
struct Rule {
    Schedule schedule;
    Mode mode = Mode::task;
    // Typical days one waits for an appointment once it is booked.
    int64_t typicalWaitDays = 0;

    bool operator==(const Rule&) const = default;
};

} // namespace norvalle

template <> struct std::hash<norvalle::Rule> {
    std::size_t operator()(const norvalle::Rule& rule) const noexcept;
};
