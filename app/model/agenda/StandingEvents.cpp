// The standing events of a day and the memo of them.
#include "app/model/agenda/StandingEvents.hpp"

#include "core/agenda/SeriesFold.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Sorting and folding both measure an event by this span, so the end that counts is the one
// coveredEnd gives, not the event's own.
CoveredMinutes coveredMinutesOf(const AgendaEvent& event) {
    return {event.start, coveredEnd(WallTime{event.start}, WallTime{event.end})};
}

} // namespace

// Only timed events go through the fold; those that come out unfolded have their places marked in
// `stands`. A whole-day event is never marked, so it is found neither in `places` nor in `folded`.
StandingEvents StandingEvents::of(const DayEvents& dayEvents) {
    std::vector<std::size_t> timed;
    timed.reserve(dayEvents.size());
    for (std::size_t place = 0; place < dayEvents.size(); ++place)
        if (!dayEvents[place].isAllDay)
            timed.push_back(place);
    // By start, then by end; events equal in both keep the order of the day's list.
    std::stable_sort(timed.begin(), timed.end(), [&](std::size_t a, std::size_t b) {
        const CoveredMinutes first = coveredMinutesOf(dayEvents[a]);
        const CoveredMinutes second = coveredMinutesOf(dayEvents[b]);
        return first.start != second.start ? first.start < second.start : first.end < second.end;
    });
    std::vector<SeriesPiece> pieces;
    pieces.reserve(timed.size());
    for (const std::size_t place : timed) {
        const AgendaEvent& event = dayEvents[place];
        const CoveredMinutes covered = coveredMinutesOf(event);
        pieces.push_back({covered.start, covered.end, event.calendarId, event.eventIdentifier});
    }
    // Runs parallel to `pieces` and `timed`, so one index serves all three.
    const std::vector<std::optional<std::size_t>> foldedInto = foldOverlappingSeries(pieces);
    StandingEvents result;
    std::vector<bool> stands(dayEvents.size(), false);
    for (std::size_t index = 0; index < timed.size(); ++index) {
        if (foldedInto[index])
            result.folded.push_back({pieces[index].start, pieces[index].end});
        else
            stands[timed[index]] = true;
    }
    // Walking the day's list again gives the places in its order, not by start: with 10:00 at
    // place 0 and 9:00 at place 1, `timed` is 1, 0 but `places` is 0, 1.
    for (std::size_t place = 0; place < dayEvents.size(); ++place)
        if (stands[place])
            result.places.push_back(place);
    return result;
}

// The reference given points into the memo and lasts until its entry is dropped, which happens
// once `kept` other lists have been folded after it.
const StandingEvents& StandingEventsOfLists::of(const DayEvents& dayEvents) {
    for (const Folded& each : folded_)
        if (each.list.shares(dayEvents))
            return each.standing;
    // The oldest fold goes first; finding a list again does not renew its place.
    if (folded_.size() == kept)
        folded_.pop_front();
    folded_.push_back({dayEvents, StandingEvents::of(dayEvents)});
    return folded_.back().standing;
}

} // namespace norvalle
