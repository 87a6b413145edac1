// Moving and removing booking events after an accepted action.
#include "app/model/calendar/CalendarStep.hpp"

#include "app/model/calendar/DoneAppointment.hpp"
#include "app/model/calendar/EventMoment.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {
namespace {

// The first occurrence without outcome.
const Occurrence* openBookingOf(const std::vector<Occurrence>& occurrences) {
    for (const Occurrence& occurrence : occurrences)
        if (occurrence.isOpen())
            return &occurrence;
    // Null when there are no occurrences or each has its outcome; the callers then leave the
    // calendar alone.
    return nullptr;
}

} // namespace

// Runs after the commit, so the state already shows the result of the action. Rescheduling,
// cancelling and taking back therefore find their booking in `before`, while the completion kinds
// compare the two to learn which appointment changed.
void CalendarStep::writeBookingEvents(const Action& action, const Tracker& tracker,
                                      const std::vector<Occurrence>& before) {
    switch (action.kind()) {
    case Action::Kind::reschedule:
        reschedule(std::get<Action::Reschedule>(action.value), tracker, before);
        break;
    case Action::Kind::complete:
    case Action::Kind::editCompletion:
    case Action::Kind::setLastTime:
        followDoneAppointment(tracker, before);
        break;
    case Action::Kind::notDone:
        takeBack(std::get<Action::NotDone>(action.value), tracker, before);
        break;
    case Action::Kind::cancelAppointment:
        cancel(tracker, before);
        break;
    case Action::Kind::book:
    case Action::Kind::snooze:
    case Action::Kind::bookmark:
    case Action::Kind::addPastCompletion:
    case Action::Kind::skipCycle:
        break;
    }
}

void CalendarStep::reschedule(const Action::Reschedule& move, const Tracker& tracker,
                              const std::vector<Occurrence>& before) {
    const std::string& defaultStart = context_.timing.defaultStart;
    const std::string time = timeOr(move.appointmentTime, defaultStart);
    const Occurrence* booking = openBookingOf(before);
    // A booking with an own event is left alone here, as its calendar event is the copy that the
    // copy pass keeps.
    if (!booking || booking->eventId || !booking->appointmentDate)
        return;
    auto event = finder_.bookingEvent(booking->id, booking->calendarEventUid);
    if (!event.isFound())
        return;
    // A refused move returns before the undo is queued, so no undo is left for a write that was
    // not made.
    if (!context_.calendar.rescheduleEvent(event.value().id, move.appointmentDate, minutesOf(time),
                                           context_.timing.durationMinutes))
        return;
    // The undo holds the new moment and, as its last member, the one the booking left. With a
    // default start of 09:00, a booking on 3 May without a time that moves to 5 May 14:00 leaves 5
    // May 14:00 and, last, 3 May 09:00.
    context_.changes.pendingAgendaUndos().push_back(AgendaUndo{
        booking->id, tracker.title, move.appointmentDate, time, booking->appointmentPlace,
        context_.calendar.calendarIdOfEvent(event.value().id).valueIfFound(), false,
        AgendaUndo::Moment{*booking->appointmentDate,
                           timeOr(booking->appointmentTime, defaultStart)}});
}

void CalendarStep::cancel(const Tracker& tracker, const std::vector<Occurrence>& before) {
    const Occurrence* booking = openBookingOf(before);
    if (!booking || booking->eventId)
        return;
    // The uid comes from the booking as it was before the action, since the state has already
    // taken the cancellation.
    auto event = finder_.bookingEvent(booking->id, booking->calendarEventUid);
    if (event.isFound())
        removeBookingEvent(*booking, event.value(), tracker.title);
}

void CalendarStep::takeBack(const Action::NotDone& notDone, const Tracker& tracker,
                            const std::vector<Occurrence>& before) {
    // Without an occurrence named there is no telling whose event to remove, so nothing is
    // written.
    if (!notDone.occurrenceId)
        return;
    for (const Occurrence& occurrence : before) {
        if (occurrence.id != *notDone.occurrenceId)
            continue;
        if (occurrence.eventId)
            return;
        auto event = finder_.bookingEvent(occurrence.id);
        if (event.isFound())
            removeBookingEvent(occurrence, event.value(), tracker.title);
        return;
    }
}

bool CalendarStep::removeBookingEvent(const Occurrence& occurrence, const BookingEvent& event,
                                      const std::string& title) {
    // Read before the removal: the undo needs the calendar to write the event into again, and the
    // event can no longer be asked for it once it is gone.
    const auto calendarId = context_.calendar.calendarIdOfEvent(event.id).valueIfFound();
    const EventRemoval removal = context_.calendar.removeEvent(event.id);
    if (removal.outcome != EventRemoval::Outcome::removed) {
        Diagnostics::report("CalendarMirror", "the booking event of " + occurrence.id +
                                                  " is kept, " + removal.reason);
        return false;
    }
    // The links are edited just when one is there to erase, which spares a change of the links
    // that would alter nothing.
    if (context_.links.bookingLinks().contains(occurrence.id))
        context_.links.editBookingLinks([&](BookingLinks& edited) { edited.erase(occurrence.id); });
    // The event is gone by now, so this still reports success, but without a day there is no
    // moment to write it back to and no undo is queued.
    if (!occurrence.appointmentDate)
        return true;
    // An open booking without a readable time gets the default start, say 09:00, the same start a
    // reschedule gives it. A done one keeps no time, matching how followDoneAppointment places its
    // event.
    std::optional<std::string> time = readableTime(occurrence.appointmentTime);
    if (!time && !occurrence.isDone())
        time = context_.timing.defaultStart;
    context_.changes.pendingAgendaUndos().push_back(
        AgendaUndo{occurrence.id, title, *occurrence.appointmentDate, time,
                   occurrence.appointmentPlace, calendarId, true, std::nullopt});
    return true;
}

// The action does not say here which occurrence it touched, so the method looks for the one whose
// done appointment differs from `before`, then moves its event to that day and time.
void CalendarStep::followDoneAppointment(const Tracker& tracker,
                                         const std::vector<Occurrence>& before) {
    std::map<std::string, const Occurrence*> earlier;
    // The map points into `before`, which outlives it, so no occurrence is copied.
    for (const Occurrence& occurrence : before)
        earlier.emplace(occurrence.id, &occurrence);
    // The state's occurrence map is ordered by identifier.
    const Occurrence* done = nullptr;
    // The search stops at the first match, so if several occurrences changed, the lowest
    // identifier is the one followed.
    for (const auto& [id, record] : context_.host.state().occurrences) {
        if (record.value.trackerId == tracker.id &&
            doneAppointmentChanged(record.value.occurrence, earlier)) {
            done = &record.value.occurrence;
            break;
        }
    }
    if (!done || done->eventId || !done->appointmentDate)
        return;
    // The commits below replace the state: keep what is read from the record.
    const Occurrence occurrence = *done;
    auto found = finder_.bookingEvent(occurrence.id);
    if (!found.isFound())
        return;
    const BookingEvent event = found.value();
    const CalendarDate day = *occurrence.appointmentDate;
    const std::optional<std::string> time = readableTime(occurrence.appointmentTime);
    const BookingFollow::Moment now = eventMoment(event, context_.calendar.localCalendar());
    // An event already at the right moment is neither written nor given an undo, for example after
    // an edit that left day and time as they were.
    if (now.date == day && now.time == time)
        return;
    if (!context_.calendar.rescheduleEvent(event.id, day, minutesOf(time),
                                           context_.timing.durationMinutes))
        return;
    // The moment to go back to is read from the event, not from the earlier booking. If the
    // booking said 10:00 but the event stood at 11:00, undoing returns it to 11:00.
    context_.changes.pendingAgendaUndos().push_back(
        AgendaUndo{occurrence.id, tracker.title, day, time, occurrence.appointmentPlace,
                   event.calendarId, false, AgendaUndo::Moment{now.date, now.time}});
}

} // namespace norvalle
