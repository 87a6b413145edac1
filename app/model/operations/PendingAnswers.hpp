#pragma once

// The answers a drop leaves waiting beside the model's pending move, completion and
// place: a done slot to plan again and a repeating event's move; and what a drop of a
// thing or a done slot tells the agenda screen.

#include "app/clock/Instant.hpp"
#include "app/clock/WallTime.hpp"
#include "app/model/agenda/AgendaSlots.hpp"
#include "app/services/AgendaEvent.hpp"
#include "core/calendar/CalendarDate.hpp"

#include <optional>

namespace norvalle {

// The numeric values are what the agenda screen reads.
enum class DropResult {
    unchanged = 0, // the item already is there
    asking = 1,    // a pending answer waits for the user
    applied = 2,   // changed at once, as one undoable change
    refused = 3,   // no such item, no drop kind, or the engine refused
};

// A done slot dropped later than now, to be taken back and booked or planned there.
struct PendingReplan {
    DoneSlot done;
    bool isTask = false;
    CalendarDate day;
    std::optional<WallTime> time;
};

// One occurrence of a repeating event moved in the grid, waiting for the span answer.
struct PendingEventMove {
    AgendaEvent event;
    Instant start;
    Instant end;
};

} // namespace norvalle
