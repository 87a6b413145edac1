// Reading the copy changes that wait from the links and the own events.
#include "app/model/calendar/WaitingCopyChanges.hpp"

#include <algorithm>

namespace norvalle {

// Works out which copies disagree with their own events and lets chosen disagreements be dropped.
// Nothing is stored as waiting: the list is derived from links and events on each call, and
// letting go edits the links so that the next derivation no longer finds the change.
std::vector<WaitingCopyChange> waitingCopyChanges(const CopyPass::Links& links,
                                                  const GlobalState& state, CalendarDate cutoff) {
    std::vector<WaitingCopyChange> waiting;
    for (const auto& [eventId, link] : links) {
        if (link.gone || !link.last)
            continue;
        const std::string calendarId = link.calendarId.value_or("");
        const auto event = state.events.find(eventId);
        if (event == state.events.end()) {
            waiting.push_back({eventId, WaitingCopyChange::Kind::removal, calendarId});
            continue;
        }
        const Event& own = event->second.value;
        if (own.startDate < cutoff)
            continue;
        if (!(link.last->booking == CopyPass::startMoment(own)))
            waiting.push_back({eventId, WaitingCopyChange::Kind::move, calendarId});
    }
    return waiting;
}

void letGoCopyChanges(CopyPass::Links& links, const std::vector<WaitingCopyChange>& changes,
                      const GlobalState& state, CalendarDate cutoff) {
    // The list holds copies of the ids, so links can be erased while it is walked. Deriving it
    // anew also skips changes that have been settled since.
    for (const WaitingCopyChange& change : waitingCopyChanges(links, state, cutoff)) {
        // Matched by event and kind only; a different calendar id does not prevent the match.
        if (std::none_of(changes.begin(), changes.end(), [&](const WaitingCopyChange& each) {
                return each.eventId == change.eventId && each.kind == change.kind;
            }))
            continue;
        if (change.kind == WaitingCopyChange::Kind::removal) {
            links.erase(change.eventId);
            continue;
        }
        // Both lookups succeed, since a move is listed only for a link with an agreement and an
        // event still present.
        BookingFollow::Agreement& last = *links.at(change.eventId).last;
        last.booking = CopyPass::startMoment(state.events.at(change.eventId).value);
    }
}

} // namespace norvalle
