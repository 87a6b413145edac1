// One run of the booking-event pass, on one live look at the calendars.
#include "app/model/calendar/BookingPass.hpp"

#include "app/model/calendar/CalendarUids.hpp"
#include "app/model/calendar/EventMoment.hpp"
#include "app/services/SystemCalendar.hpp"

namespace norvalle {

void BookingPass::followBookingEvents() {
    if (context_.host.agendaAccess() == CalendarService::Access::granted)
        looks_.ask();
}

// questions() and followBookings() both choose through here, so the look asks about the same kind
// of booking as the pass later follows. A condition changed here changes both.
std::vector<OpenBooking> BookingPass::followedBookings() const {
    std::vector<OpenBooking> followed;
    for (const OpenBooking& booking : context_.host.openBookings()) {
        const Occurrence& occurrence = booking.occurrence;
        // A booking with an own event is left to the copy pass, so the two passes do not both act
        // on it.
        if (occurrence.eventId)
            continue;
        const bool linked = context_.links.bookingLinks().contains(occurrence.id);
        // Either a link or a stored event uid is enough, but a date is a must: follow()
        // dereferences appointmentDate without asking again.
        if ((!linked && !occurrence.calendarEventUid) || !occurrence.appointmentDate)
            continue;
        followed.push_back(booking);
    }
    return followed;
}

LiveLook BookingPass::questions() const {
    LiveLook look;
    copies_.askAll(look);
    for (const OpenBooking& booking : followedBookings())
        look.ask(finder_.question(booking.occurrence));
    // The same condition guards the returns in followBookings(), so no question is asked whose
    // answer would go unused.
    if (context_.undoManager())
        for (const auto& [occurrenceId, link] : context_.links.bookingLinks())
            if (link.deleted)
                look.ask(followUps_.returnQuestion(occurrenceId, link.deleted->uid));
    return look;
}

void BookingPass::run(const LiveLook& look, PassOnLook::Finished finished) {
    // Access can go between the question and its answer, so it is asked again here. finished() is
    // called on this way out too, or the run would not be reported as ended.
    if (context_.host.agendaAccess() != CalendarService::Access::granted) {
        finished();
        return;
    }
    // The batch is a member, not a local: the copies may call back after this function has
    // returned, and the batch has to span their link changes as well as the bookings'.
    saves_.emplace(context_.links);
    // The copies call back only while they live, as this pass does: both are parts of
    // one mirror.
    copies_.syncAll(look, [this, look, finished = std::move(finished)] {
        followBookings(look);
        // Ends the batch before the run is reported finished, so that a pass starting next opens
        // its own.
        saves_.reset();
        finished();
    });
}

void BookingPass::followBookings(const LiveLook& look) {
    if (context_.host.agendaAccess() != CalendarService::Access::granted)
        return;
    std::vector<CalendarUid> uids;
    for (const OpenBooking& booking : followedBookings()) {
        const Occurrence& occurrence = booking.occurrence;
        // Read before the lookup refreshes the link the question names.
        const LiveAnswer* answer = look.answerTo(finder_.question(occurrence));
        auto found = finder_.bookingEvent(occurrence, look);
        if (found.couldNotLook())
            continue;
        // Empty now means looked for and not found, which follow() treats as gone; an unknown
        // answer has already been skipped.
        const std::optional<BookingEvent> event = found.valueIfFound();
        // A booking without a uid whose event carries "u1" gets an entry; one that already holds
        // "u1" gets none.
        if (event && event->uid &&
            event->uid != std::optional<std::string>(occurrence.calendarEventUid))
            uids.emplace_back(occurrence.id, event->uid);
        if (!context_.undoManager())
            continue;
        follow(booking, event, answer->calendar);
    }
    if (!uids.empty())
        context_.commit(storeCalendarUids(std::move(uids)));
    problems_.say(look, true);
    if (!context_.undoManager())
        return;
    // The follow-ups change the links: walk a copy.
    const BookingLinks links = context_.links.bookingLinks();
    // The copy was taken after the loop above, so it also holds links marked deleted by a
    // cancellation in this very pass.
    for (const auto& [occurrenceId, link] : links)
        if (link.deleted)
            followUps_.followBookingLink(occurrenceId, link.deleted->uid, link.deleted->until,
                                         look);
}

// The new agreement is stored only when the decision needed no action or its action succeeded. The
// early returns leave the old one in place, so the next pass compares against it and can decide
// again.
void BookingPass::follow(const OpenBooking& booking, const std::optional<BookingEvent>& event,
                         const std::optional<StoreLookup<StoreCalendar>>& calendar) {
    const Occurrence& occurrence = booking.occurrence;
    const BookingLinks& links = context_.links.bookingLinks();
    auto found = links.find(occurrence.id);
    const std::optional<BookingLink> link =
        found == links.end() ? std::nullopt : std::optional<BookingLink>(found->second);

    // A booking that does not say when it was booked counts as booked on its appointment day.
    BookingFollow::Input input{context_.host.today(),
                               context_.timing.defaultStart,
                               {*occurrence.appointmentDate, occurrence.appointmentTime,
                                occurrence.bookedOn.value_or(*occurrence.appointmentDate),
                                booking.updatedAt},
                               std::nullopt,
                               link ? link->last : std::nullopt,
                               false};
    // An event its organiser called off stands for no appointment: the rule sees it gone,
    // as it sees a deleted one, and is never asked to move it.
    if (event && !event->isCancelled) {
        const BookingFollow::Moment moment = eventMoment(*event, context_.calendar.localCalendar());
        input.event = BookingFollow::Event{moment.date, moment.time, std::nullopt};
        if (event->modifiedAt)
            input.event->modifiedAt = utcStampText(*event->modifiedAt);
    }
    if (link && link->calendarId) {
        // The live look's, not the calendars held: a booking is cancelled only for an
        // event gone from a calendar that is there now. One that could not be looked at
        // decides nothing (said once, with the look's other problems).
        if (!calendar || calendar->couldNotLook())
            return;
        input.calendarVisible = calendar->isFound();
    }

    const BookingFollow::Decision decision = BookingFollow::decide(input);
    const auto& action = decision.action.value;
    if (auto* reschedule = std::get_if<BookingFollow::Action::RescheduleBooking>(&action)) {
        // Taken from the last agreement, since the event itself already shows its new moment.
        std::optional<BookingFollow::Moment> previous;
        if (link && link->last)
            previous = link->last->event;
        if (!followUps_.followRescheduledBooking(booking, reschedule->moment.date,
                                                 reschedule->moment.time, previous))
            return;
    } else if (auto* move = std::get_if<BookingFollow::Action::MoveEvent>(&action)) {
        const std::optional<std::int64_t> minutes = minutesOf(move->moment.time);
        if (!event || event->isCancelled || !minutes)
            return;
        if (!context_.calendar.rescheduleEvent(event->id, move->moment.date, minutes,
                                               context_.timing.durationMinutes))
            return;
    } else if (std::holds_alternative<BookingFollow::Action::CancelBooking>(action)) {
        // Returns without storing an agreement: what the link holds from now on is the follow-up's
        // to write.
        followUps_.followCancelledBooking(booking, link ? link->calendarId : std::nullopt);
        return;
    }
    storeAgreement(occurrence.id, decision.last);
}

void BookingPass::storeAgreement(const std::string& occurrenceId,
                                 const std::optional<BookingFollow::Agreement>& last) {
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrenceId);
    // Looked up afresh, as a follow-up may have changed the links. A missing link would make at()
    // below throw, and an unchanged agreement needs no edit.
    if (link == links.end() || link->second.last == last)
        return;
    context_.links.editBookingLinks(
        [&](BookingLinks& edited) { edited.at(occurrenceId).last = last; });
}

} // namespace norvalle
