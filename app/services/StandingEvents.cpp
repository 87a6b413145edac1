// The timed events of a day that make blocks of the week grid.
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
    const std::vector<std::optional<std::size_t>> repeats = foldOverlappingSeries(pieces);
    // The repeats of each run seen so far, by the index of its head.
    std::vector<std::size_t> repeatsOf(timed.size(), 0);
    StandingEvents result;
    std::vector<bool> stands(dayEvents.size(), false);
    for (std::size_t index = 0; index < timed.size(); ++index) {
        if (repeats[index] && ++repeatsOf[*repeats[index]] > drawnRepeatsAtMost)
            result.leftOut.push_back(timed[index].covered);
        else
            stands[timed[index].place] = true;
    }
    result.places.reserve(timed.size() - result.leftOut.size());
    for (std::size_t place = 0; place < dayEvents.size(); ++place)
        if (stands[place])
            result.places.push_back(place);
    return result;
}

} // namespace norvalle
