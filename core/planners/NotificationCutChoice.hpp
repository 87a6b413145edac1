#pragma once

// Which of the ordered requests of a plan its cut keeps, read from their keys and
// kinds alone, so that the planner may build in full only the requests it keeps.

#include "core/planners/NotificationRequest.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace norvalle::NotificationPlanner {

struct CutItem {
    std::string_view key;
    Kind kind = Kind::reminder;
};

struct CutChoice {
    // Positions of the kept requests, in order.
    std::vector<std::size_t> kept;
    // Where the sentinel takes its fire time from; none when nothing is dropped.
    std::optional<std::size_t> firstDropped;
};

// For more items than maxPending: the first reservedAppointments appointments (and
// whatever shares a key with one), then the earliest others while places remain,
// one place being left to the sentinel.
CutChoice chooseKept(const std::vector<CutItem>& items, std::int64_t maxPending,
                     std::int64_t reservedAppointments);

// The request that marks where the cut began.
Request sentinel(const LocalDateTime& firstDroppedFireAt);

} // namespace norvalle::NotificationPlanner
