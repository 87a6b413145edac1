// The calendar writes that wait, named for the quit.
#include "app/model/AppModel.hpp"

namespace norvalle {

WaitingCalendarWrites AppModel::waitingCalendarWrites() const {
    WaitingCalendarWrites waiting{{}, calendarWriteFault_, {}};
    if (calendarWriteFault_)
        waiting.faultCalendarName = calendarTitle(calendarWriteFault_->folder).value_or("");
    for (const auto& [eventId, entry] : copyQueue_.waitingCopies()) {
        const auto event = state_.events.find(eventId);
        waiting.writes.push_back(
            {event == state_.events.end() ? std::string() : event->second.value.title,
             entry.calendarId, calendarTitle(entry.calendarId).value_or("")});
    }
    return waiting;
}

} // namespace norvalle
