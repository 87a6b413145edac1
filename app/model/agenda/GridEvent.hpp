#pragma once

#include "app/clock/WallTime.hpp"
#include "app/services/AgendaEvent.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace norvalle {

// One timed block of the week grid: a calendar event, or a demo block (no colour, no
// source).
struct GridEvent {
    std::string id;
    std::string title;
    WallTime start;
    WallTime end;
    // The calendar's colour text (AgendaEvent::calendarColor).
    std::optional<std::string> color;
    std::optional<AgendaEvent> source;

    bool operator==(const GridEvent&) const = default;
};

} // namespace norvalle
