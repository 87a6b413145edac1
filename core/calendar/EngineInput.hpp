#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// All the engine needs about one thing on one day.
struct EngineInput {
    CalendarDate today;
    Tracker tracker;
    // In the order the caller gives.
    std::vector<Occurrence> occurrences;
    // The thing's anchor dates by key.
    std::map<std::string, CalendarDate> anchors;
    // The current local minute, when the caller knows it.
    std::optional<LocalDateTime> now;

    // A copy whose occurrences leave out the open ones that a done occurrence closes.
    EngineInput droppingClosed() const;
};

} // namespace norvalle
