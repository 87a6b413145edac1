#pragma once

// The model's parts that every piece of the calendar mirroring works with.

#include "app/clock/Clock.hpp"
#include "app/model/calendar/CalendarModelHost.hpp"
#include "app/model/state/AgendaLinks.hpp"
#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/model/state/StateUndo.hpp"
#include "app/model/state/ToastShelf.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/services/CalendarService.hpp"
#include "core/bookings/BookingEvents.hpp"

namespace norvalle {

struct CalendarContext {
    CalendarModelHost& host;
    Commit& commit;
    ChangeWrapper& changes;
    ToastShelf& toasts;
    const LocaleTexts& texts;
    AgendaLinks& links;
    CalendarService& calendar;
    // Its undo manager is the window's: none while there is no window.
    StateUndo& undo;
    // The slot rules: the default start ("HH:MM") and length of booking events.
    BookingEvents::Timing timing;
    Clock& clock;

    UndoManager* undoManager() const { return undo.manager(); }
    // An undo manager is attached and neither undoing nor redoing.
    bool mayFollow() const {
        UndoManager* manager = undoManager();
        return manager && !manager->isUndoing() && !manager->isRedoing();
    }
};

} // namespace norvalle
