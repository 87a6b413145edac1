#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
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

    // The anchor date stored under `key`, if any.
    std::optional<CalendarDate> anchorDate(std::string_view key) const;
    // The date of the anchor the tracker's schedule counts from; absent for other
    // schedules and while that anchor is not set.
    std::optional<CalendarDate> scheduleAnchorDate() const;
};

} // namespace norvalle
