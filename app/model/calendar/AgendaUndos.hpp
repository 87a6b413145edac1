#pragma once

// What an undo or redo does to the calendars after it turned the state's records back:
// each agenda undo of the step writes, removes or moves its booking event, and the own
// events concerned are copied again.

#include "app/model/calendar/BookingEventFinder.hpp"
#include "app/model/calendar/CalendarContext.hpp"
#include "app/model/calendar/CalendarCopies.hpp"

namespace norvalle {

class AgendaUndos {
public:
    AgendaUndos(CalendarContext& context, BookingEventFinder& finder, CalendarCopies& copies)
        : context_(context), finder_(finder), copies_(copies) {}

    // Before the step's records are turned back: the own events the core names are
    // queued for a copy again, and the queue stored, so that a stop right after the
    // book's write loses none of their copies. The state the step will leave is worked
    // out ahead for that, its own events and occurrences only.
    void beforeRestore(const ChangeWrapper::Step& step);
    // After the step's records were turned back from `previous` (of which only the own
    // events are read): its agenda undos in order, then the copy pass runs over the own
    // events that changed.
    void afterRestore(const ChangeWrapper::Step& step, const GlobalState& previous);

    // Writes the event again (relinking one that is still there), removes it and
    // forgets its link, or moves it back. An event that is not there is left alone,
    // and so is every undo whose calendar cannot be read: writing then could make a
    // second event.
    void applyAgendaUndo(const AgendaUndo& undo);

private:
    void writeAgain(const AgendaUndo& undo);
    void remove(const AgendaUndo& undo);
    void moveBack(const AgendaUndo& undo);
    EventDraft draft(const AgendaUndo& undo, const std::string& calendarId) const;

    CalendarContext& context_;
    BookingEventFinder& finder_;
    CalendarCopies& copies_;
};

} // namespace norvalle
