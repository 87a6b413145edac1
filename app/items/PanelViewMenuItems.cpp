/*
 * Adds menu actions that, when triggered, choose a thing in the session and switch the panel's
 * view.
 */
#include "app/items/PanelViewMenuItems.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/gui/PlainMenuText.hpp"

namespace norvalle {

void addPanelViewMenuItems(QMenu& menu, AppModel& model, const ViewEnvironment& environment,
                           const std::string& trackerId) {
    for (const PanelView view : model.panelViews(trackerId)) {
        if (view == model.session().panelView()) {
            continue;
        }
        const std::string text = environment.phrases().sentence(
            "menu.showIn", {environment.phrases().text(PanelViews::titleKey(view))});
        QAction* action = menu.addAction(plainMenuText(QString::fromStdString(text)));
        // Id and view are captured by value because the action fires after this function has
        // returned; the model is held by reference and must still exist then.
        QObject::connect(action, &QAction::triggered, &menu, [&model, trackerId, view] {
            model.session().setChosenTrackerId(trackerId);
            // Compared again, as the view may have changed since the menu was built.
            if (model.session().panelView() != view) {
                model.session().setPanelView(view);
            }
        });
    }
}

} // namespace norvalle
