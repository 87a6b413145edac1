#pragma once

#include "app/views/ThingViewsModel.hpp"

#include <QDropEvent>
#include <QMimeData>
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

// Drags the thing from `source`: marks it as dragged, offers its identifier as plain
// text and runs the drag (a nested event loop: drag only from views that no model
// change deletes). When the drag ends, however it ends, a marker still naming the
// thing is cleared. The drop action the drag ended with.
Qt::DropAction startThingDrag(QWidget* source, ThingViewsModel& model,
                              const std::string& trackerId);

} // namespace norvalle
