#pragma once

#include "core/calendar/Cycle.hpp"
#include "core/calendar/Occurrence.hpp"
#include "core/calendar/Tracker.hpp"

#include <vector>

namespace norvalle::Engine {

// A thing as the list builders see it: its tracker, today's cycle and its
// occurrences without those closed by a completion.
struct ListedThing {
    // A thing's parts where they already lie, read by the list builders without
    // copying them; whoever makes a view keeps the parts alive while it is used.
    struct View {
        const Tracker* tracker;
        const Cycle* cycle;
        const std::vector<Occurrence>* occurrences;
    };

    Tracker tracker;
    Cycle cycle;
    std::vector<Occurrence> occurrences;

    View view() const { return {&tracker, &cycle, &occurrences}; }

    // Keeps the occurrences after droppingClosed.
    static ListedThing make(Tracker tracker, Cycle cycle, std::vector<Occurrence> occurrences);

    // The agenda order: bookmarked first, then by urgency (absent as `later`),
    // earlier due day (absent last), person (contact, else group, else none
    // first) and title. A strict weak order on tracker and cycle only.
    static bool precedes(const ListedThing& a, const ListedThing& b);
    static bool precedes(const Tracker& aTracker, const Cycle& aCycle, const Tracker& bTracker,
                         const Cycle& bCycle);

    bool operator==(const ListedThing&) const = default;
};

// The things stably sorted in the agenda order.
std::vector<ListedThing> listedOrder(std::vector<ListedThing> things);

} // namespace norvalle::Engine
