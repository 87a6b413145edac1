#pragma once

#include "core/calendar/CalendarDate.hpp"

#include <optional>
#include <string>

namespace norvalle {

// What undoing a change must do to one booking event in a system calendar; the
// operations of a change collect one per calendar effect while it runs.
struct AgendaUndo {
    // The event's day and start before it was moved.
    struct Moment {
        CalendarDate day;
        std::optional<std::string> time;

        bool operator==(const Moment&) const = default;
    };

    // The booked occurrence whose event is concerned.
    std::string occurrenceId;
    // The title of a booking event the undo writes (the thing's title).
    std::string title;
    // The event's day and start ("HH:MM") as the change left them; no time for a
    // whole-day event.
    CalendarDate day;
    std::optional<std::string> time;
    std::optional<std::string> place;
    // Absent: the main agenda calendar at the time of the undo.
    std::optional<std::string> calendarId;
    // Read only without movedFrom: true writes the event (again), false removes it.
    bool writesOnUndo = false;
    // When present, the undo moves the event back here.
    std::optional<Moment> movedFrom;

    bool operator==(const AgendaUndo&) const = default;
};

} // namespace norvalle
