#pragma once

// The calendar writes that wait: own events whose copy the calendars have not taken yet
// (written, moved or removed), each named as the user knows it, for a quit to say what it
// leaves for the next start.

#include "app/services/CalendarWriteFault.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// One own event whose copy waits: to be written, moved to where the event now is, or
// removed.
struct WaitingCalendarWrite {
    enum class Kind { copy, move, removal };

    // The event's title; empty when the book no longer holds the event (its copy is then
    // removed rather than written or moved).
    std::string title;
    // The calendar the copy goes to, and its name; the name is empty while the calendars
    // do not list it (gone, or on a drive that is away).
    std::string calendarId;
    std::string calendarName;
    Kind kind = Kind::copy;

    bool operator==(const WaitingCalendarWrite&) const = default;
};

struct WaitingCalendarWrites {
    // The copies queued, then the moves and removals of copies already written, each in
    // the order of the events' identifiers.
    std::vector<WaitingCalendarWrite> writes;
    // Why the calendars refused the last write (a copy, or a move or removal of one, which
    // the next whole pass makes again); none while the writes only wait for their pass.
    std::optional<CalendarWriteFault> fault;
    // The name of the calendar whose folder refused it; empty while the calendars do not
    // list it.
    std::string faultCalendarName;

    bool empty() const { return writes.empty() && !fault; }
};

} // namespace norvalle
