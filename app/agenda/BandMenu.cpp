// A band's context menu.
#include "app/agenda/BandMenu.hpp"

#include "app/items/PanelViewMenuItems.hpp"

namespace norvalle {

ThingMenu* makeBandMenu(AppModel& model, ThingViewsModel& views, const ViewEnvironment& environment,
                        const std::string& trackerId, QWidget* parent) {
    auto* menu = new ThingMenu(views, environment, trackerId, parent);
    // Connected after the thing menu's own rebuild, so it runs after it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &model, environment, trackerId] {
        QAction* separator = menu->isEmpty() ? nullptr : menu->addSeparator();
        const auto before = menu->actions().size();
        addPanelViewMenuItems(*menu, model, environment, trackerId);
        if (separator && menu->actions().size() == before)
            menu->removeAction(separator);
    });
    return menu;
}

} // namespace norvalle
