#pragma once

// The booking-event pass: brings every open booking and its calendar event together
// again, through the booking-follow rule.

#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/BookingFollowUps.hpp"
#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CalendarCopies.hpp"
#include "app/model/calendar/LookProblems.hpp"
#include "app/model/calendar/PassOnLook.hpp"

namespace norvalle {

class BookingPass {
public:
    BookingPass(CalendarContext& context, BookingEventFinder& finder, BookingFollowUps& followUps,
                CalendarCopies& copies, LookProblems& problems, PassGate& gate)
        : context_(context), finder_(finder), followUps_(followUps), copies_(copies),
          problems_(problems), looks_(
                                   context.calendar, gate, [this] { return questions(); },
                                   [this](const LiveLook& look, PassOnLook::Finished finished) {
                                       run(look, std::move(finished));
                                   }) {}

    // Without granted access, nothing at all. Otherwise asks the store, off this thread
    // where it can, for one live look at everything the pass looks up, and runs the pass
    // when it answers (see PassOnLook: a pass asked for while it runs, as its own writes'
    // notices ask, runs once after it).
    //
    // The pass: the copy pass over every own event from yesterday on, then for each open
    // booking with a link or a calendar uid (and no own event): its event's uid is
    // recorded (one commit for all), and, once the window's undo manager is there, the
    // rule's decision is carried out (reschedule, move the event, cancel) and the new
    // agreement kept. An event its organiser called off counts as gone: it is never moved,
    // and a booking that agreed with it is cancelled as for a deleted one. Last the
    // deleted events' returns are followed. A booking whose
    // event or calendar could not be looked at is skipped: an unknown answer is not an
    // absent event. The links it changes are saved once, as it ends.
    void followBookingEvents();

private:
    // What the pass looks up now.
    LiveLook questions() const;
    // The copy pass over every own event, then, once it has ended, the bookings.
    void run(const LiveLook& look, PassOnLook::Finished finished);
    void followBookings(const LiveLook& look);
    // Asks the rule about one booking and carries out its decision.
    void follow(const OpenBooking& booking, const std::optional<BookingEvent>& event,
                const std::optional<StoreLookup<StoreCalendar>>& calendar);
    void storeAgreement(const std::string& occurrenceId,
                        const std::optional<BookingFollow::Agreement>& last);
    // The bookings the pass follows.
    std::vector<OpenBooking> followedBookings() const;

    CalendarContext& context_;
    BookingEventFinder& finder_;
    BookingFollowUps& followUps_;
    CalendarCopies& copies_;
    LookProblems& problems_;
    PassOnLook looks_;
    // The links the pass changes are saved once, as it ends.
    std::optional<AgendaLinks::SaveBatch> saves_;
};

} // namespace norvalle
