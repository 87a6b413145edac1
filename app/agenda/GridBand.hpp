#pragma once

#include "core/agenda/AgendaBand.hpp"
#include "core/calendar/Tracker.hpp"

#include <string>

// One thing's band over the shown days of the week grid or the month grid: the thing
// and the band the agenda composition made for it, whose fields it carries.
namespace norvalle {

struct GridBand {
    Tracker tracker;
    AgendaBand source;

    // The thing's id, and "-" with the projected due day on a projected band.
    std::string id() const { return source.key(); }
    std::int64_t row() const { return source.row; }

    bool operator==(const GridBand&) const = default;
};

} // namespace norvalle
