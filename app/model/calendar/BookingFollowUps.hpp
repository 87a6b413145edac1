#pragma once

// Carrying out on the thing what the user did to its booking event in a calendar:
// a moved event reschedules the booking, a deleted one cancels it (and is watched
// for its return), a returned one books the thing again. Each is an undoable change
// with its toast; a refusal of the engine is not shown.

#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/CalendarContext.hpp"

#include <optional>
#include <string>

namespace norvalle {

class BookingFollowUps {
public:
    BookingFollowUps(CalendarContext& context, BookingEventFinder& finder)
        : context_(context), finder_(finder) {}

    // Moves the appointment to where the event went ("toast.followedAgenda"); with the
    // event's previous moment, the undo moves the event back too. False when the thing
    // is gone or nothing changed.
    bool followRescheduledBooking(const OpenBooking& booking, CalendarDate day,
                                  const std::optional<std::string>& time,
                                  const std::optional<BookingFollow::Moment>& previous);

    // Cancels the appointment whose event was deleted ("toast.removedFromAgenda"): the
    // link remembers the event until the appointment day, and the undo writes the
    // event again into `calendarId`.
    void followCancelledBooking(const OpenBooking& booking,
                                const std::optional<std::string>& calendarId);

    // Watches a deleted event's return: one the look found again (by the link's
    // identifier or `uid`, see returnQuestion), and not called off, books the thing again
    // ("toast.backInAgenda"); the watch ends after `until`, or when the occurrence was
    // booked, closed or removed meanwhile. A calendar that cannot be read, or a look that
    // did not ask, leaves the watch as it is.
    void followBookingLink(const std::string& occurrenceId, const std::optional<std::string>& uid,
                           CalendarDate until, const LiveLook& look);
    // The question that finds a deleted event's return.
    LiveQuestion returnQuestion(const std::string& occurrenceId,
                                const std::optional<std::string>& uid) const;

private:
    bool applyFollowedBooking(const OpenBooking& booking, const Tracker& tracker, CalendarDate day,
                              const std::optional<std::string>& time,
                              const std::optional<BookingFollow::Moment>& previous,
                              const std::optional<std::string>& remembered);
    void applyBookingBack(const Tracker& tracker, const BookingEvent& event,
                          const std::optional<std::string>& remembered);
    void forgetLink(const std::string& occurrenceId);
    std::optional<std::string> linkCalendar(const std::string& occurrenceId) const;

    CalendarContext& context_;
    BookingEventFinder& finder_;
};

} // namespace norvalle
