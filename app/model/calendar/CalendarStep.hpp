#pragma once

// The calendar's side of an accepted action: the booked appointment's event in the
// system calendar follows the booking, and each write leaves the agenda undo that
// puts it back.

#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/CalendarContext.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/Tracker.hpp"

#include <string>
#include <vector>

namespace norvalle {

class CalendarStep {
public:
    CalendarStep(CalendarContext& context, BookingEventFinder& finder)
        : context_(context), finder_(finder) {}

    // After the commit of `action` on `tracker`; `before` holds the thing's occurrences
    // before the action. A reschedule moves the open booking's event (to the default
    // start when it has no time), a cancelled appointment or a taken-back done mark
    // removes it, a completion moves it to where the appointment was done. A booking
    // writes nothing here: its event is the calendar copy of its own event.
    void writeBookingEvents(const Action& action, const Tracker& tracker,
                            const std::vector<Occurrence>& before);

    // Removes the booked occurrence's event and forgets its link, leaving the undo that
    // writes it again. False, with the link kept and no undo left, when the calendar
    // refuses the removal or cannot be read: an undo would write a second event.
    bool removeBookingEvent(const Occurrence& occurrence, const BookingEvent& event,
                            const std::string& title);

private:
    void reschedule(const Action::Reschedule& move, const Tracker& tracker,
                    const std::vector<Occurrence>& before);
    void cancel(const Tracker& tracker, const std::vector<Occurrence>& before);
    void takeBack(const Action::NotDone& notDone, const Tracker& tracker,
                  const std::vector<Occurrence>& before);
    void followDoneAppointment(const Tracker& tracker, const std::vector<Occurrence>& before);

    CalendarContext& context_;
    BookingEventFinder& finder_;
};

} // namespace norvalle
