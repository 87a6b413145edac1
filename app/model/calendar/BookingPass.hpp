#pragma once

// The booking-event pass: brings every open booking and its calendar event together
// again, through the booking-follow rule.

#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/BookingFollowUps.hpp"
#include "app/model/calendar/CalendarContext.hpp"

#include <functional>

namespace norvalle {

class BookingPass {
public:
    // `syncAllCopies` runs the copy pass over every own event from yesterday on.
    BookingPass(CalendarContext& context, BookingEventFinder& finder, BookingFollowUps& followUps,
                std::function<void()> syncAllCopies)
        : context_(context), finder_(finder), followUps_(followUps),
          syncAllCopies_(std::move(syncAllCopies)) {}

    // Without granted access, nothing at all. Otherwise the copy pass, then for each
    // open booking with a link or a calendar uid (and no own event): its event's uid is
    // recorded (one commit for all), and, once the window's undo manager is there, the
    // rule's decision is carried out (reschedule, move the event, cancel) and the new
    // agreement kept. Last the deleted events' returns are followed. A booking whose
    // event or calendar cannot be read is skipped: an unknown answer is not an absent
    // event.
    void followBookingEvents();

private:
    // Asks the rule about one booking and carries out its decision.
    void follow(const OpenBooking& booking, const std::optional<BookingEvent>& event);
    void storeAgreement(const std::string& occurrenceId,
                        const std::optional<BookingFollow::Agreement>& last);

    CalendarContext& context_;
    BookingEventFinder& finder_;
    BookingFollowUps& followUps_;
    std::function<void()> syncAllCopies_;
};

} // namespace norvalle
