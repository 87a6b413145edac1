// Putting the calendar mirroring's pieces together.
#include "app/model/calendar/CalendarMirror.hpp"

namespace norvalle {

// Builds the pieces in member order, handing later ones the pieces built before them that they
// need, and starts the booking-event pass when the first undo manager arrives.
CalendarMirror::CalendarMirror(CalendarContext context)
    : context_(context), finder_(context_), step_(context_, finder_),
      removal_(context_, finder_, step_), followUps_(context_, finder_),
      copies_(context_, problems_, gate_),
      pass_(context_, finder_, followUps_, copies_, problems_, gate_),
      undos_(context_, finder_, copies_) {}

void CalendarMirror::undoManagerAttached(UndoManager* manager) {
    // A null manager leaves the flag unset, so a real one handed over later still starts the pass.
    if (!manager || hadUndoManager_)
        return;
    hadUndoManager_ = true;
    followBookingEvents();
}

} // namespace norvalle
