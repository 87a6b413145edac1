#pragma once

#include "app/presentation/WallTime.hpp"
#include "app/services/AgendaEvent.hpp"

#include <QColor>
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
    std::optional<QColor> color;
    std::optional<AgendaEvent> source;

    bool operator==(const GridEvent&) const = default;
};

} // namespace norvalle
