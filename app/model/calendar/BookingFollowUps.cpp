// The follow-ups of booking events moved, deleted or restored in a calendar.
#include "app/model/calendar/BookingFollowUps.hpp"

#include "app/model/calendar/EventMoment.hpp"
#include "app/model/calendar/FollowSteps.hpp"

namespace norvalle {

// Gives nothing both for a missing link and for a link that knows no calendar.
std::optional<std::string> BookingFollowUps::linkCalendar(const std::string& occurrenceId) const {
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrenceId);
    return link == links.end() ? std::nullopt : link->second.calendarId;
}

// Erasing an id that has no link changes nothing, so callers need not look first.
void BookingFollowUps::forgetLink(const std::string& occurrenceId) {
    context_.links.editBookingLinks([&](BookingLinks& edited) { edited.erase(occurrenceId); });
}

// Carries an event's move in the calendar over to the thing's booking, as one change. False when
// the thing is no longer there; the work itself is in applyFollowedBooking.
bool BookingFollowUps::followRescheduledBooking(
    const OpenBooking& booking, CalendarDate day, const std::optional<std::string>& time,
    const std::optional<BookingFollow::Moment>& previous) {
    const Tracker* found = trackerIn(context_.host.state(), booking.trackerId);
    if (!found)
        return false;
    // A copy, because the action run inside the change alters the state that `found` points into,
    // and the title is needed afterwards for the undo and the toast.
    const Tracker tracker = *found;
    const std::optional<std::string> remembered = context_.host.errorMessage();
    return context_.changes.change(
        [&] { return applyFollowedBooking(booking, tracker, day, time, previous, remembered); });
}

// Has to run inside an open change, as the agenda undo it leaves belongs to that change. The undo
// and the toast come only after the action went through.
bool BookingFollowUps::applyFollowedBooking(const OpenBooking& booking, const Tracker& tracker,
                                            CalendarDate day,
                                            const std::optional<std::string>& time,
                                            const std::optional<BookingFollow::Moment>& previous,
                                            const std::optional<std::string>& remembered) {
    // A refused action may have left its own error message. The user did not ask for this step, so
    // the message that stood before is put back.
    if (!performFollowed(context_, Action::reschedule(day, time), tracker.id)) {
        context_.host.setErrorMessage(remembered);
        return false;
    }
    const std::string& defaultStart = context_.timing.defaultStart;
    // Without a previous moment there is nowhere to move the event back to, and no agenda undo is
    // left. With one, an event moved from the 3rd to the 5th is noted with the 5th as its day and
    // the 3rd in movedFrom, which AgendaUndos::moveBack reads.
    if (previous)
        context_.changes.pendingAgendaUndos().push_back(AgendaUndo{
            booking.occurrence.id, tracker.title, day, timeOr(time, defaultStart),
            booking.occurrence.appointmentPlace, linkCalendar(booking.occurrence.id), false,
            AgendaUndo::Moment{previous->date, timeOr(previous->time, defaultStart)}});
    showMomentToast(context_, "toast.followedAgenda", "toast.followedAgendaDay", tracker.title, day,
                    time);
    return true;
}

// Cancels the appointment of a thing whose event is gone from the calendar. The link is kept and
// marked as deleted, not erased, so that followBookingLink can still notice the event coming back.
void BookingFollowUps::followCancelledBooking(const OpenBooking& booking,
                                              const std::optional<std::string>& calendarId) {
    const Tracker* found = trackerIn(context_.host.state(), booking.trackerId);
    const Occurrence& occurrence = booking.occurrence;
    if (!found || !occurrence.appointmentDate)
        return;
    const Tracker tracker = *found;
    const std::optional<std::string> remembered = context_.host.errorMessage();
    context_.changes.change([&] {
        if (!performFollowed(context_, Action::cancelAppointment(), tracker.id)) {
            context_.host.setErrorMessage(remembered);
            return;
        }
        // The check guards at(), which throws for an id without a link.
        if (context_.links.bookingLinks().contains(occurrence.id))
            context_.links.editBookingLinks([&](BookingLinks& edited) {
                edited.at(occurrence.id).deleted =
                    BookingLink::Deleted{occurrence.calendarEventUid, *occurrence.appointmentDate};
            });
        // The `true` is writesOnUndo: undoing the cancellation writes the event again, in
        // calendarId or, when that is empty, in the main agenda.
        context_.changes.pendingAgendaUndos().push_back(
            AgendaUndo{occurrence.id, tracker.title, *occurrence.appointmentDate,
                       timeOr(occurrence.appointmentTime, context_.timing.defaultStart),
                       occurrence.appointmentPlace, calendarId, true, std::nullopt});
        showRemovedToast(context_, tracker.title);
    });
}

// Differs from BookingEventFinder::question in naming no calendar, even when the link knows one.
// The look has to be asked this same question beforehand, since followBookingLink builds it again
// to fetch the answer.
LiveQuestion BookingFollowUps::returnQuestion(const std::string& occurrenceId,
                                              const std::optional<std::string>& uid) const {
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrenceId);
    if (link == links.end())
        return {std::nullopt, uid, std::nullopt};
    return {link->second.eventId, uid, std::nullopt};
}

// Decides for one link kept after its event was deleted: forget it, go on watching, or book the
// thing again. It is forgotten when its time is over or the occurrence no longer waits for an
// appointment.
void BookingFollowUps::followBookingLink(const std::string& occurrenceId,
                                         const std::optional<std::string>& uid, CalendarDate until,
                                         const LiveLook& look) {
    // The day `until` itself is still watched: with the 5th, the link is looked at on the 5th and
    // forgotten on the 6th.
    if (until < context_.host.today()) {
        forgetLink(occurrenceId);
        return;
    }
    const GlobalState& state = context_.host.state();
    auto record = state.occurrences.find(occurrenceId);
    const Tracker* found = nullptr;
    if (record != state.occurrences.end()) {
        const Occurrence& occurrence = record->second.value.occurrence;
        // An occurrence that is closed or has been given another appointment needs no return of
        // the old event, so `found` stays null and the link goes.
        if (occurrence.isOpen() && !occurrence.appointmentDate)
            found = trackerIn(state, record->second.value.trackerId);
    }
    if (!found) {
        forgetLink(occurrenceId);
        return;
    }
    // Absent, not readable now or not asked: the watch goes on.
    const LiveAnswer* answer = look.answerTo(returnQuestion(occurrenceId, uid));
    auto event =
        answer && answer->event.isFound() ? BookingEvent::of(answer->event.value()) : std::nullopt;
    // One its organiser called off is not back.
    if (!event || event->isCancelled)
        return;
    // Copied for the same reason as in followRescheduledBooking: booking changes the state behind
    // `found`.
    const Tracker tracker = *found;
    const std::optional<std::string> remembered = context_.host.errorMessage();
    context_.changes.change([&] { applyBookingBack(tracker, *event, remembered); });
}

// Books the thing at the event's moment, then ties the booked occurrence to the event. Runs inside
// the change opened by followBookingLink.
void BookingFollowUps::applyBookingBack(const Tracker& tracker, const BookingEvent& event,
                                        const std::optional<std::string>& remembered) {
    const BookingFollow::Moment moment = eventMoment(event, context_.calendar.localCalendar());
    if (!performFollowed(context_, Action::book(moment.date, moment.time), tracker.id)) {
        context_.host.setErrorMessage(remembered);
        return;
    }
    // The occurrence is looked up after the booking, by the thing and its being open, and not
    // taken from the link followed. The first open one in the map's order is used.
    std::optional<std::string> bookedId;
    for (const auto& [id, record] : context_.host.state().occurrences)
        if (record.value.trackerId == tracker.id && record.value.occurrence.isOpen()) {
            bookedId = id;
            break;
        }
    // With no open occurrence there is nothing to link, so neither undo nor toast is left.
    if (!bookedId) {
        context_.host.setErrorMessage(remembered);
        return;
    }
    // Also clears the deletion memory that followCancelledBooking left on a link with this id, so
    // the event no longer counts as deleted.
    finder_.relinkBooking(*bookedId, event);
    // With writesOnUndo false and no movedFrom, applyAgendaUndo comes to remove(): undoing the
    // return takes the event out of the calendar again.
    context_.changes.pendingAgendaUndos().push_back(AgendaUndo{
        *bookedId, tracker.title, moment.date, timeOr(moment.time, context_.timing.defaultStart),
        std::nullopt, event.calendarId, false, std::nullopt});
    showMomentToast(context_, "toast.backInAgenda", "toast.backInAgendaDay", tracker.title,
                    moment.date, moment.time);
}

} // namespace norvalle
