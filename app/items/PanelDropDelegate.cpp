/*
 * Decides what a drag over the panel would do and carries it out on drop. The delegate keeps no
 * drag state: currentDrop reads it anew from the session at each call, so enter, move and drop
 * follow the session as it stands. An accepted enter and each move pass the result to setHovered_,
 * while leave and perform clear it. A drop runs through perform, whose answer decides whether the
 * event is accepted.
 */
#include "app/items/PanelDropDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/views/AppModelThingViews.hpp"
#include "app/views/ThingDrop.hpp"
#include "core/agenda/Offers.hpp"

#include <QDragEnterEvent>
#include <QMimeData>

namespace norvalle {

PanelDropDelegate::PanelDropDelegate(AppModel& model,
                                     std::function<void(std::optional<PanelDrop>)> setHovered)
    : model_(model), setHovered_(std::move(setHovered)) {}

std::optional<PanelDrop> PanelDropDelegate::currentDrop() const {
    const AppSession& session = model_.session();
    // Comes first, so a drag out of the panel gives none even when a done id is set.
    if (session.dragsFromPanel()) {
        return std::nullopt;
    }
    if (session.draggingDoneId()) {
        return PanelDrop::notDone;
    }
    const auto entry = model_.entry(session.draggingTrackerId());
    if (!entry) {
        return std::nullopt;
    }
    return Offers::make(entry->cycle(), entry->tracker().rule).panelDrop;
}

void PanelDropDelegate::dragEnter(QDragEnterEvent& event) {
    if (!currentDrop() || !event.mimeData() || !event.mimeData()->hasText()) {
        event.ignore();
        return;
    }
    setHovered_(currentDrop());
    event.acceptProposedAction();
}

void PanelDropDelegate::dragMove(QDragMoveEvent& event) {
    const auto drop = currentDrop();
    setHovered_(drop);
    if (drop) {
        event.acceptProposedAction();
    } else {
        event.ignore();
    }
}

void PanelDropDelegate::dragLeave() {
    setHovered_(std::nullopt);
}

void PanelDropDelegate::drop(QDropEvent& event) {
    if (perform(event.mimeData(), event.source() != nullptr)) {
        event.acceptProposedAction();
    } else {
        event.ignore();
    }
}

bool PanelDropDelegate::perform(const QMimeData* data, bool fromThisApplication) {
    bool taken = false;
    if (currentDrop()) {
        AppSession& session = model_.session();
        AppModelThingViews views(model_);
        // The callbacks capture this reference rather than the delegate, so a late call needs the
        // model alive, not the delegate.
        AppModel& model = model_;
        // doneId is a copy, so the id outlives the clearing below and can go into the callback.
        if (const auto doneId = session.draggingDoneId()) {
            session.setDraggingDoneId(std::nullopt);
            taken = acceptThingDrop(
                data, fromThisApplication, views,
                [&model, id = *doneId](const std::string&) { model.takeBackDoneSlot(id); });
        } else {
            taken = acceptThingDrop(
                data, fromThisApplication, views,
                [&model](const std::string& trackerId) { model.dropOnPanel(trackerId); });
        }
    }
    // Runs on both outcomes, since Qt sends no leave event after a drop.
    setHovered_(std::nullopt);
    return taken;
}

} // namespace norvalle
