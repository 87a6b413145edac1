#pragma once

#include "core/agenda/ProjectedWindow.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Rule.hpp"

#include <string>
#include <vector>

namespace norvalle::Engine {

// What the band projection needs of one thing.
struct BandThing {
    std::string trackerId;
    Rule rule;
    // The engine's verdict on the thing today.
    Cycle cycle;
    // The windows of its next cycles, in time order.
    std::vector<ProjectedWindow> timesToCome;

    bool operator==(const BandThing&) const = default;
};

} // namespace norvalle::Engine
