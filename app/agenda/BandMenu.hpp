#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"
#include "app/views/ThingMenu.hpp"

#include <string>

// A band's context menu: the thing's menu, then, after a separator, the entries that show
// the thing in the side panel's other views. Both are built as the menu is about to show.
namespace norvalle {

class AppModel;

// `views` must outlive the menu.
ThingMenu* makeBandMenu(AppModel& model, ThingViewsModel& views, const ViewEnvironment& environment,
                        const std::string& trackerId, QWidget* parent);

} // namespace norvalle
