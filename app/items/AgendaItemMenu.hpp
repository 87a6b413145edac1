#pragma once

#include "app/model/state/ModelRecords.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/services/AgendaEvent.hpp"

#include <QMenu>
#include <optional>
#include <string>

// The context menu of an item of the agenda (a block, a whole-day item, a band, a
// completion), by what the item stands for.
namespace norvalle {

class AppModel;

// What an agenda item stands for, as its menu needs it.
struct AgendaItemMenuFor {
    Selection selection;
    // The title offered in the open entry; none offers no open entry.
    std::optional<std::string> title;
    // The calendar event shown with a booked thing, when there is one.
    std::optional<AgendaEvent> event;
};

// Adds the item's entries to `menu`:
// - a booking: "edit.menu" (its event, when given), "menu.open" with the title (when
//   given), the panel view entries, a separator and "edit.delete";
// - an event of the app's side: "edit.menu" and "edit.delete"; a read-only calendar
//   event: "event.show";
// - a band: nothing;
// - a completion whose done slot exists: "menu.open", the panel view entries, a
//   separator and "action.notDone" (takes the completion back); else nothing.
// "edit.delete" selects its own item first, so the item under the pointer is the one
// deleted whatever was selected before; when nothing is deleted the model says why.
void addAgendaItemMenu(QMenu& menu, AppModel& model, const ViewEnvironment& environment,
                       const AgendaItemMenuFor& item);

} // namespace norvalle
