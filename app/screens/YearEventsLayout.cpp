// The year frieze's event capsules, placed on their lines.
#include "app/screens/YearEventsLayout.hpp"

#include "core/agenda/YearEventLines.hpp"

#include <cmath>
#include <map>

namespace norvalle {

// Turns events into horizontal boxes, has them placed on lines, and joins each placement back to
// its event by id. The last day counts whole: an event from the 3rd to the 5th ends where the 6th
// begins, and a box from 100 to 102 is widened to 104.
YearEventsLayout YearEventsLayout::make(const std::vector<YearEvent>& events,
                                        const YearTimeline& timeline,
                                        const std::function<std::string(const YearEvent&)>& title,
                                        const std::function<double(const std::string&)>& measure) {
    YearEventSpec spec{timeline.width(), 4, 6, {}};
    std::map<std::string, std::size_t, std::less<>> firstById;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const YearEvent& event = events[i];
        const double left = timeline.dayPosition(event.first);
        const double right = std::max(timeline.dayPosition(event.last.addingDays(1)),
                                      left + YearEventCapsule::shortest);
        spec.boxes.push_back({event.id(), left, right, std::ceil(measure(title(event)))});
        // Keeps the first index when an id repeats, since emplace leaves an existing entry alone.
        firstById.emplace(event.id(), i);
    }
    const YearEventLines placed = YearEventLines::placeBoxes(spec);
    YearEventsLayout layout;
    layout.lines = placed.lines;
    for (const YearEventPlacement& placement : placed.placements) {
        const auto found = firstById.find(placement.id);
        if (found == firstById.end())
            continue;
        // One box was pushed per event, in order, so an event's index is also its box's.
        const YearEventSpec::Box& box = spec.boxes[found->second];
        layout.capsules.push_back({found->second, box.left, box.right, placement.line,
                                   placement.title, placement.titleX});
    }
    return layout;
}

} // namespace norvalle
