#pragma once

// Taking the coming booked events of things out of the system calendar when the things
// go, inside the open change, so that its undo writes them back.

#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CalendarStep.hpp"

#include <set>
#include <string>

namespace norvalle {

class BookedEventsRemoval {
public:
    BookedEventsRemoval(CalendarContext& context, BookingEventFinder& finder, CalendarStep& step)
        : context_(context), finder_(finder), step_(step) {}

    // For each open booking of the things, in the derived data's order, whose
    // appointment is today or later: removes its system-calendar event and forgets its
    // link, leaving the agenda undo that writes it again. A booking shown by an own
    // event is left to the commit that deletes the own event; a past appointment keeps
    // its event, as does a booking whose event cannot be found.
    void removeBookedEvents(const std::set<std::string>& thingIds);

private:
    CalendarContext& context_;
    BookingEventFinder& finder_;
    CalendarStep& step_;
};

} // namespace norvalle
