#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <cstdint>
#include <optional>
#include <string>

// Whether to report the anonymous presence today, and what to do with the counter
// that stands for this installation.
namespace norvalle::Presence {

inline constexpr std::int64_t renewAfterMonths = 13;

// What the application remembers.
struct State {
    std::optional<std::string> counter;
    std::optional<CalendarDate> since;   // the day the counter was started
    std::optional<CalendarDate> sentDay; // the day of the last accepted report
    bool enabled = true;

    bool operator==(const State&) const = default;
};

struct Decision {
    bool send = false;
    bool renew = false;  // report with a new counter
    bool fresh = false;  // the first report of a counter made when none existed
    bool forget = false; // drop the stored counter and its start day

    bool operator==(const Decision&) const = default;
};

Decision decide(const State& state, CalendarDate today);

} // namespace norvalle::Presence
