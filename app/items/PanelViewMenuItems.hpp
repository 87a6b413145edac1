#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QMenu>
#include <string>

// The menu entries that show a thing in another view of the side panel.
namespace norvalle {

class AppModel;

// One entry "menu.showIn" per view that lists the thing, other than the one the panel
// shows, in the order done, toPlace, planned, estimated: it chooses the thing and turns
// the panel to that view. Nothing when no other view lists it.
void addPanelViewMenuItems(QMenu& menu, AppModel& model, const ViewEnvironment& environment,
                           const std::string& trackerId);

} // namespace norvalle
