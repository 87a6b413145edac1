// New and moved store events.
#include "app/services/StoreEventEdits.hpp"

#include <algorithm>
#include <chrono>

namespace norvalle {

StoreEvent newStoreEvent(const EventDraft& draft) {
    StoreEvent event;
    event.calendarId = draft.calendarId;
    event.title = draft.title;
    event.isAllDay = draft.isAllDay;
    event.start = draft.start;
    event.end = std::max(draft.end, draft.start);
    event.location = draft.location.empty() ? std::nullopt : std::optional(draft.location);
    event.notes = draft.notes && !draft.notes->empty() ? draft.notes : std::nullopt;
    event.status = draft.status;
    return event;
}

void reschedule(StoreEvent& event, CalendarDate day, std::optional<std::int64_t> timeOfDay,
                std::int64_t defaultLengthMinutes, const DayBridge& zone) {
    if (!timeOfDay) {
        event.isAllDay = true;
        event.start = zone.startOfDay(day);
        event.end = event.start;
        return;
    }
    auto length = std::chrono::minutes{defaultLengthMinutes};
    if (!event.isAllDay && event.end && event.start)
        length =
            std::max(std::chrono::duration_cast<std::chrono::minutes>(*event.end - *event.start),
                     std::chrono::minutes{1});
    event.isAllDay = false;
    event.start = zone.instant(day, *timeOfDay / 60, *timeOfDay % 60);
    event.end = *event.start + length;
}

} // namespace norvalle
