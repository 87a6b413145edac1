#pragma once

#include "core/agenda/ProjectedWindow.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/calendar/Tracker.hpp"

#include <vector>

namespace norvalle::Engine {

// What the band projection needs of one thing. The tracker and its cycle are read
// where they already lie, without copying them: a week's bands read every thing of
// the book. Whoever makes one keeps them alive while it is used.
struct BandThing {
    const Tracker* tracker = nullptr;
    // The engine's verdict on the thing today.
    const Cycle* cycle = nullptr;
    // The windows of its next cycles, in time order.
    std::vector<ProjectedWindow> timesToCome;
};

} // namespace norvalle::Engine
