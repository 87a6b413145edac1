// The calendar writes that wait, named for the quit.
#include "app/model/AppModel.hpp"
#include "app/model/calendar/WaitingCopyChanges.hpp"

namespace norvalle {

// Combines three sources in a fixed order: copies still queued, copies a pass has taken, then
// changes to copies already linked. Nothing is altered, so it can be asked repeatedly. The fault
// is carried over even when no write waits, which keeps the result from counting as empty.
WaitingCalendarWrites AppModel::waitingCalendarWrites() const {
    WaitingCalendarWrites waiting{{}, calendarWriteFault_, {}};
    if (calendarWriteFault_)
        waiting.faultCalendarName = writeCalendarName(calendarWriteFault_->folder);
    const auto titleOf = [this](const std::string& eventId) {
        const auto event = state_.events.find(eventId);
        return event == state_.events.end() ? std::string() : event->second.value.title;
    };
    // Queued, or taken by a pass that has not settled them.
    std::map<std::string, std::string> queued = copyQueue_.waiting();
    // emplace leaves an existing entry alone, so an event that is both queued and taken is listed
    // once, with the calendar from the queue.
    for (const auto& [eventId, entry] : copyQueue_.takenCopies())
        queued.emplace(eventId, entry.calendarId);
    for (const auto& [eventId, calendarId] : queued) {
        std::string title = titleOf(eventId);
        const auto kind =
            title.empty() ? WaitingCalendarWrite::Kind::removal : WaitingCalendarWrite::Kind::copy;
        waiting.writes.push_back(
            {std::move(title), calendarId, writeCalendarName(calendarId), kind});
    }
    for (const WaitingCopyChange& change :
         waitingCopyChanges(links_.copyLinks(), state_, today().addingDays(-1))) {
        // An event listed above as queued or taken is not listed a second time for the copy it
        // already has.
        if (queued.contains(change.eventId))
            continue;
        waiting.writes.push_back(
            {titleOf(change.eventId), change.calendarId, writeCalendarName(change.calendarId),
             change.kind == WaitingCopyChange::Kind::move ? WaitingCalendarWrite::Kind::move
                                                          : WaitingCalendarWrite::Kind::removal});
    }
    return waiting;
}

} // namespace norvalle
