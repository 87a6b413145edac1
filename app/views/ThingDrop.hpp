#pragma once

#include "app/views/ThingViewsModel.hpp"

#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <functional>
#include <string>

// Dragging a thing inside the window onto the agenda's days and hours and the pile's
// panels: the one check every drop target makes, and the drag source.
namespace norvalle {

// Whether a drop target takes a dropped thing. Refused (false, the model untouched)
// when no thing is being dragged from this window, when the drag comes from another
// application, or when the drop carries no plain text (then the dragged-thing marker
// stays). Otherwise taken (true): the marker is cleared at once, and when the text
// equals the marked thing's identifier `perform` is called with it from the event loop
// after the drop handler has returned, since the model change it makes may delete the
// drop target. A text that differs is taken without effect.
bool acceptThingDrop(const QMimeData* data, bool fromThisApplication, ThingViewsModel& model,
                     std::function<void(const std::string&)> perform);

// The same for a drop event: a drag from this application has a source.
bool acceptThingDrop(const QDropEvent& event, ThingViewsModel& model,
                     std::function<void(const std::string&)> perform);

// Where a drag starts and what it carries besides the thing: whether it leaves the side
// panel, and the completion dragged (a done slot), if any.
struct ThingDragOrigin {
    bool fromPanel = false;
    std::optional<std::string> doneId;
};

// Drags the thing from `source`: marks it as dragged with its origin (the panel flag and
// the dragged completion, each written before the drag runs), offers its identifier as
// plain text and runs the drag (a nested event loop: drag only from views that no model
// change deletes), with `preview` under the pointer when given. When the drag ends,
// however it ends, the panel flag and the completion are cleared, and a marker still
// naming the thing too. The drop action the drag ended with.
Qt::DropAction startThingDrag(QWidget* source, ThingViewsModel& model, const std::string& trackerId,
                              const ThingDragOrigin& origin = {}, const QPixmap& preview = {});

} // namespace norvalle
