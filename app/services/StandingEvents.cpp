// The standing events of a day.
#include "app/services/StandingEvents.hpp"

#include "core/agenda/SeriesFold.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// A timed event's covered minutes and its place in the day's list.
struct TimedPlace {
    CoveredMinutes covered;
    std::size_t place = 0;
};

} // namespace

StandingEvents StandingEvents::of(const std::vector<AgendaEvent>& dayEvents) {
    std::vector<TimedPlace> timed;
    timed.reserve(dayEvents.size());
    for (std::size_t place = 0; place < dayEvents.size(); ++place) {
        const AgendaEvent& event = dayEvents[place];
        if (!event.isAllDay)
            timed.push_back(
                {{event.start, coveredEnd(WallTime{event.start}, WallTime{event.end})}, place});
    }
    std::stable_sort(timed.begin(), timed.end(), [](const TimedPlace& a, const TimedPlace& b) {
        return a.covered.start != b.covered.start ? a.covered.start < b.covered.start
                                                  : a.covered.end < b.covered.end;
    });
    std::vector<SeriesPiece> pieces;
    pieces.reserve(timed.size());
    for (const TimedPlace& each : timed) {
        const AgendaEvent& event = dayEvents[each.place];
        pieces.push_back(
            {each.covered.start, each.covered.end, event.calendarId, event.eventIdentifier});
    }
    const std::vector<std::optional<std::size_t>> foldedInto = foldOverlappingSeries(pieces);
    StandingEvents result;
    std::vector<bool> stands(dayEvents.size(), false);
    std::size_t folded = 0;
    for (std::size_t index = 0; index < timed.size(); ++index)
        if (foldedInto[index])
            ++folded;
        else
            stands[timed[index].place] = true;
    result.folded.reserve(folded);
    result.places.reserve(timed.size() - folded);
    // One called off by its organiser keeps no time (see placeBlocks).
    for (std::size_t index = 0; index < timed.size(); ++index)
        if (foldedInto[index] && !dayEvents[timed[index].place].isCancelled())
            result.folded.push_back(timed[index].covered);
    for (std::size_t place = 0; place < dayEvents.size(); ++place)
        if (stands[place])
            result.places.push_back(place);
    return result;
}

} // namespace norvalle
