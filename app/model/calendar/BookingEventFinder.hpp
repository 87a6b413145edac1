#pragma once

// Finding the calendar event of a booked occurrence and keeping its link fresh.

#include "app/model/calendar/CalendarContext.hpp"
#include "app/services/StoreLookup.hpp"

#include <optional>
#include <string>

namespace norvalle {

class BookingEventFinder {
public:
    explicit BookingEventFinder(CalendarContext& context) : context_(context) {}

    // The booking event of the occurrence: by its link's event identifier, else by the
    // uid (when none is given, the one stored on the occurrence). A found event
    // refreshes the link (its identifier and calendar; agreement and deletion memory
    // kept) and saves the links when that changes them. A store that could not be
    // read says so, and the link stays as it was.
    StoreLookup<BookingEvent> bookingEvent(const std::string& occurrenceId,
                                           std::optional<std::string> uid = std::nullopt);
    // The question that finds the occurrence's booking event as bookingEvent does, for a
    // live look.
    LiveQuestion question(const Occurrence& occurrence) const;
    // What the look answered to question(occurrence), the link refreshed as bookingEvent
    // refreshes it; could not look when the look did not ask it.
    StoreLookup<BookingEvent> bookingEvent(const Occurrence& occurrence, const LiveLook& look);

    // Links the occurrence to an event just written or found again: the link agrees on
    // the appointment and the event as they stand, with no deletion memory, and the
    // occurrence's record takes the event's uid.
    void relinkBooking(const std::string& occurrenceId, const BookingEvent& event);

private:
    // Refreshes the occurrence's link from a found event.
    void refreshLink(const std::string& occurrenceId, const BookingEvent& event);
    const Occurrence* occurrence(const std::string& occurrenceId) const;

    CalendarContext& context_;
};

} // namespace norvalle
