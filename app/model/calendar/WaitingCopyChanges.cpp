// Reading the copy changes that wait from the links and the own events.
#include "app/model/calendar/WaitingCopyChanges.hpp"

namespace norvalle {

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
        // The event's start as the pass compares it: no time for a whole-day event.
        const BookingFollow::Moment now{own.startDate, own.allDay ? std::nullopt : own.startTime};
        if (!(link.last->booking == now))
            waiting.push_back({eventId, WaitingCopyChange::Kind::move, calendarId});
    }
    return waiting;
}

} // namespace norvalle
