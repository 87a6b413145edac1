/*
 * Turns what an event sheet holds into the values its editor starts from, and moves an end along
 * with its start. Both work through a DayBridge, which converts between instants and a day with
 * its wall time.
 */
#include "app/pile/EventEditorDraft.hpp"

#include "core/calendar/EventStart.hpp"

#include <algorithm>

namespace norvalle {

namespace {

EventStart wallStart(const DayBridge& calendar, Instant moment) {
    return {calendar.day(moment), calendar.wallTime(moment).minutes};
}

EventDraft newEventDraft(const EventSheet::New& fresh, const DayBridge& calendar) {
    EventDraft draft;
    // The wall time on the day, not minutes counted from midnight: on the day of a
    // clock change those would land an hour off.
    draft.start = calendar.instant(LocalDateTime{fresh.day, fresh.time.minutes});
    // Added to the instant, so these are elapsed minutes: 60 from 01:30, across a jump from 02:00
    // to 03:00, end at 03:30.
    draft.end = draft.start + std::chrono::minutes(fresh.minutes);
    return draft;
}

EventDraft existingEventDraft(const AgendaEvent& event) {
    EventDraft draft;
    draft.title = event.title;
    draft.start = event.occurrenceStart;
    draft.end = event.occurrenceEnd;
    draft.isAllDay = event.isAllDay;
    draft.location = event.location.value_or("");
    // An occurrence from 3 May 00:00 to 4 May 00:00 ends on 3 May at 23:59:59.
    if (event.isAllDay)
        draft.end = std::max(event.occurrenceEnd - std::chrono::seconds(1), event.occurrenceStart);
    return draft;
}

} // namespace

EventDraft openingDraft(const EventSheet& sheet, const DayBridge& calendar) {
    if (const auto* edit = std::get_if<EventSheet::Edit>(&sheet.value))
        return existingEventDraft(edit->event);
    return newEventDraft(std::get<EventSheet::New>(sheet.value), calendar);
}

Instant endKeepingLength(const DayBridge& calendar, Instant oldStart, Instant end,
                         Instant newStart) {
    // Reckoned in wall readings: 09:00 to 10:30 with the start moved to 14:00 ends at 15:30.
    const EventStart moved = EventStart::endKeepingLength(
        wallStart(calendar, oldStart), wallStart(calendar, end), wallStart(calendar, newStart));
    return calendar.moment(WallTime{moved.minutes}, calendar.noon(moved.date));
}

} // namespace norvalle
