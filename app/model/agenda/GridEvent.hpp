#pragma once

#include "app/clock/WallTime.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/base/SharedValueEquality.hpp"

#include <cstdint>
#include <memory>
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
    // Shared with the day's events it was read from: a day of thousands of events copies
    // none of them.
    std::shared_ptr<const AgendaEvent> source;

    bool operator==(const GridEvent& other) const {
        return id == other.id && title == other.title && start == other.start && end == other.end &&
               color == other.color && sameSharedValue(source, other.source);
    }
};

} // namespace norvalle
