// Looking up booking events and relinking them.
#include "app/model/calendar/BookingEventFinder.hpp"

#include "app/model/calendar/CalendarUids.hpp"
#include "app/model/calendar/EventMoment.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {

// Null when there is no such record. The pointer leads into the host's state, so use it before any
// commit and do not keep it.
const Occurrence* BookingEventFinder::occurrence(const std::string& occurrenceId) const {
    const auto& records = context_.host.state().occurrences;
    auto found = records.find(occurrenceId);
    return found == records.end() ? nullptr : &found->second.value.occurrence;
}

StoreLookup<BookingEvent> BookingEventFinder::bookingEvent(const std::string& occurrenceId,
                                                           std::optional<std::string> uid) {
    // A uid given by the caller wins over the stored one. Both may be missing, and then the lookup
    // has only the link's event identifier to go by.
    if (!uid) {
        if (const Occurrence* stored = occurrence(occurrenceId))
            uid = stored->calendarEventUid;
    }
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrenceId);
    std::optional<std::string> eventId;
    if (link != links.end())
        eventId = link->second.eventId;
    auto found = context_.calendar.bookingEvent(eventId, uid);
    if (found.couldNotLook()) {
        Diagnostics::report("CalendarMirror", "the booking event of " + occurrenceId +
                                                  " cannot be looked up, " + found.reason());
        return found;
    }
    // An absent event leaves the link untouched, with its calendar, agreement and deletion memory,
    // so that later passes can still look for the event's return.
    if (found.isFound())
        refreshLink(occurrenceId, found.value());
    return found;
}

// Takes the uid from the occurrence handed in, not from the stored record. Without a link the uid
// is all there is to ask by; with one, the link's event identifier and calendar go along.
LiveQuestion BookingEventFinder::question(const Occurrence& occurrence) const {
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrence.id);
    if (link == links.end())
        return {std::nullopt, std::optional<std::string>(occurrence.calendarEventUid),
                std::nullopt};
    return {link->second.eventId, std::optional<std::string>(occurrence.calendarEventUid),
            link->second.calendarId};
}

StoreLookup<BookingEvent> BookingEventFinder::bookingEvent(const Occurrence& occurrence,
                                                           const LiveLook& look) {
    // The question is built anew from the link as it stands now. It has to equal the one asked of
    // the look, so a link changed in between can leave it without an answer, which counts as a
    // failure to look and not as an absent event.
    const LiveAnswer* answer = look.answerTo(question(occurrence));
    if (!answer)
        return StoreLookup<BookingEvent>::failure("the event was not looked for in this pass");
    if (answer->event.couldNotLook())
        return StoreLookup<BookingEvent>::failure(answer->event.reason());
    // An event that was found but that BookingEvent::of cannot turn into a booking event counts as
    // absent.
    auto event = answer->event.isFound() ? BookingEvent::of(answer->event.value()) : std::nullopt;
    if (!event)
        return StoreLookup<BookingEvent>::absent();
    refreshLink(occurrence.id, *event);
    return StoreLookup<BookingEvent>::found(std::move(*event));
}

// Builds the link as it should be and compares it with the one stored. A found event that names no
// calendar does not wipe out the calendar already known.
void BookingEventFinder::refreshLink(const std::string& occurrenceId, const BookingEvent& event) {
    const BookingLinks& links = context_.links.bookingLinks();
    auto link = links.find(occurrenceId);
    BookingLink fresh{event.id, event.calendarId, std::nullopt, std::nullopt};
    if (link != links.end()) {
        if (!fresh.calendarId)
            fresh.calendarId = link->second.calendarId;
        fresh.last = link->second.last;
        fresh.deleted = link->second.deleted;
    }
    // Editing saves the links, and that rebuilds the derived data, so a link that is already right
    // is left alone.
    if (link == links.end() || !(link->second == fresh))
        context_.links.editBookingLinks(
            [&](BookingLinks& edited) { edited.insert_or_assign(occurrenceId, std::move(fresh)); });
}

// Replaces the whole link, where refreshLink carries its memory over. The agreement pairs the
// stored appointment with the event's moment, so later changes on either side can be told from
// this point; an occurrence without an appointment date gets no agreement.
void BookingEventFinder::relinkBooking(const std::string& occurrenceId, const BookingEvent& event) {
    std::optional<BookingFollow::Agreement> last;
    if (const Occurrence* stored = occurrence(occurrenceId); stored && stored->appointmentDate)
        last = BookingFollow::Agreement{{*stored->appointmentDate, stored->appointmentTime},
                                        eventMoment(event, context_.calendar.localCalendar())};
    context_.links.editBookingLinks([&](BookingLinks& edited) {
        edited.insert_or_assign(occurrenceId,
                                BookingLink{event.id, event.calendarId, last, std::nullopt});
    });
    // Only a uid that differs is committed, which spares a commit that would change nothing.
    if (calendarUidDiffers(context_.host.state(), occurrenceId, event.uid))
        context_.commit(storeCalendarUids({{occurrenceId, event.uid}}));
}

} // namespace norvalle
