// Carrying out the calendar side of an undo or redo.
#include "app/model/calendar/AgendaUndos.hpp"

#include "app/model/calendar/EventMoment.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/bookings/BookingAfterChanges.hpp"
#include "core/merge/Restore.hpp"

namespace norvalle {
namespace {

std::vector<Event> eventsOf(const GlobalState& state) {
    std::vector<Event> events;
    events.reserve(state.events.size());
    for (const auto& [id, record] : state.events)
        events.push_back(record.value);
    return events;
}

std::vector<Occurrence> occurrencesOf(const GlobalState& state) {
    std::vector<Occurrence> occurrences;
    occurrences.reserve(state.occurrences.size());
    for (const auto& [id, record] : state.occurrences)
        occurrences.push_back(record.value.occurrence);
    return occurrences;
}

} // namespace

// Plays the restore on a scratch state holding only the current own events and occurrences, then
// hands both versions of the events to BookingEvents::afterUndo. It has to run while the host's
// state is still the one before the undo, or the two versions would not differ.
void AgendaUndos::beforeRestore(const ChangeWrapper::Step& step) {
    const GlobalState& current = context_.host.state();
    GlobalState restored;
    restored.events = current.events;
    restored.occurrences = current.occurrences;
    Restore::restore(step.before, step.after, "", "", {"events", "occurrences"}, restored);
    context_.host.queueCopies(
        BookingEvents::afterUndo(eventsOf(current), eventsOf(restored), occurrencesOf(restored)));
}

// Expects the host's state to be turned back already. The changed events are worked out after the
// agenda undos, so the comparison sees the state as those left it.
void AgendaUndos::afterRestore(const ChangeWrapper::Step& step, const GlobalState& previous) {
    for (const AgendaUndo& undo : step.agendaUndos)
        applyAgendaUndo(undo);
    const std::vector<std::string> changed =
        ChangeWrapper::changedEventIds(previous, context_.host.state());
    copies_.syncCopies(EventIdSet(changed.begin(), changed.end()));
}

// movedFrom is asked first: a followed move is noted with writesOnUndo false, and would otherwise
// end in remove() and lose the event instead of moving it.
void AgendaUndos::applyAgendaUndo(const AgendaUndo& undo) {
    if (undo.movedFrom)
        moveBack(undo);
    else if (undo.writesOnUndo)
        writeAgain(undo);
    else
        remove(undo);
}

EventDraft AgendaUndos::draft(const AgendaUndo& undo, const std::string& calendarId) const {
    EventDraft draft;
    draft.title = undo.title;
    draft.location = undo.place.value_or("");
    draft.calendarId = calendarId;
    // A time that yields minutes makes a timed event: 14:30 with durationMinutes at 45 ends at
    // 15:15. Without one the draft is a whole-day event whose end equals its start.
    if (auto minutes = minutesOf(undo.time)) {
        draft.start = context_.calendar.startOn(undo.day, *minutes);
        draft.end = draft.start + std::chrono::minutes{context_.timing.durationMinutes};
    } else {
        draft.isAllDay = true;
        draft.start = context_.calendar.localCalendar().startOfDay(undo.day);
        draft.end = draft.start;
    }
    return draft;
}

// Looks before it writes: only an event known to be absent is created anew. One still there is
// merely linked again, which also clears the link's deletion memory.
void AgendaUndos::writeAgain(const AgendaUndo& undo) {
    auto found = finder_.bookingEvent(undo.occurrenceId);
    if (found.couldNotLook())
        return;
    if (found.isFound()) {
        finder_.relinkBooking(undo.occurrenceId, found.value());
        return;
    }
    // The calendar noted in the undo comes first, then the main agenda; with neither, nothing is
    // written.
    std::optional<std::string> calendarId = undo.calendarId;
    if (!calendarId)
        calendarId = context_.host.mainAgendaCalendarId();
    if (!calendarId)
        return;
    // The link changes only once there is a written event to point to; when the write fails it
    // stays as it was.
    if (auto written = context_.calendar.createEvent(draft(undo, *calendarId)))
        finder_.relinkBooking(undo.occurrenceId, *written);
}

// The link is erased last, and only after the calendar reports the event removed. Any other
// outcome keeps the link, so that the event left standing can still be found by it.
void AgendaUndos::remove(const AgendaUndo& undo) {
    auto found = finder_.bookingEvent(undo.occurrenceId);
    if (!found.isFound())
        return;
    const EventRemoval removal = context_.calendar.removeEvent(found.value().id);
    if (removal.outcome != EventRemoval::Outcome::removed) {
        Diagnostics::report("CalendarMirror", "the booking event of " + undo.occurrenceId +
                                                  " is kept, " + removal.reason);
        return;
    }
    // Asked first because an edit saves the links even when there is nothing to erase.
    if (context_.links.bookingLinks().contains(undo.occurrenceId))
        context_.links.editBookingLinks(
            [&](BookingLinks& edited) { edited.erase(undo.occurrenceId); });
}

// Needs movedFrom to be set, which applyAgendaUndo checks before it calls. The event keeps its
// identity and only its day and time go back, so the link's identifier is not rewritten here.
void AgendaUndos::moveBack(const AgendaUndo& undo) {
    auto found = finder_.bookingEvent(undo.occurrenceId);
    if (!found.isFound())
        return;
    context_.calendar.rescheduleEvent(found.value().id, undo.movedFrom->day,
                                      minutesOf(undo.movedFrom->time),
                                      context_.timing.durationMinutes);
}

} // namespace norvalle
