#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/json/JSONValue.hpp"

#include <type_traits>
#include <vector>

namespace norvalle {

// The window of one coming cycle of a thing: the day it opens, its due day and
// the last day to act (for a task the due day).
struct ProjectedWindow {
    CalendarDate from;
    CalendarDate due;
    CalendarDate end;

    // The windows of the cycles after the current one that open on or before
    // lastDay, in time order, at most maxWindows. Only interval and seasonal
    // things that are followed project; an interval that does not move forward
    // projects nothing. Throws the EngineError of the cycle computation.
    static std::vector<ProjectedWindow> project(const EngineInput& input, CalendarDate lastDay);

    static constexpr std::size_t maxWindows = 120;

    bool operator==(const ProjectedWindow&) const = default;
};

JSONValue toJSON(const ProjectedWindow& window);
ProjectedWindow fromJSON(const JSONValue& json, std::type_identity<ProjectedWindow>);

} // namespace norvalle
