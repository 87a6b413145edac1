#pragma once

#include "core/agenda/PanelDrop.hpp"

#include <functional>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

// The side panel (and the agenda's floating lane) as a drop target: what dropping the
// dragged item here would do, told to the owner while the drag hovers, and done through
// the model when it is dropped.
namespace norvalle {

class AppModel;

class PanelDropDelegate {
public:
    // `setHovered` receives what a drop would do now, or none when the drag leaves, is
    // dropped or is refused.
    PanelDropDelegate(AppModel& model, std::function<void(std::optional<PanelDrop>)> setHovered);

    // None for a drag out of the panel itself; `notDone` for a completion, whatever its
    // thing offers; else the dragged thing's panel drop (none when it is not listed or
    // offers none).
    std::optional<PanelDrop> currentDrop() const;

    // A drag with nothing to do here, or without plain text, is refused (no zone, no
    // further events); otherwise its proposed action is accepted.
    void dragEnter(QDragEnterEvent& event);
    void dragMove(QDragMoveEvent& event);
    void dragLeave();
    // A completion is taken back (its done mark cleared from the drag state at once,
    // even when the drop is then not taken); a thing's appointment or plan is cancelled.
    // The model acts after the handler has returned, when the dropped text names the
    // dragged thing. Accepts the event only when the drop was taken.
    void drop(QDropEvent& event);
    // The drop's data, and whether the drag comes from this application: whether the
    // drop was taken.
    bool perform(const QMimeData* data, bool fromThisApplication);

private:
    AppModel& model_;
    std::function<void(std::optional<PanelDrop>)> setHovered_;
};

} // namespace norvalle
