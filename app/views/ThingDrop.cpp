/*
 * Carries a thing's identifier from a drag source to a drop target, twice: as the drag's text and
 * as a marker in the model. A drop acts only when the two agree. The source writes the marker and
 * origin before the drag runs and clears them after it; an accepted drop clears the marker earlier
 * and queues its action.
 */
#include "app/views/ThingDrop.hpp"

#include <QCoreApplication>
#include <QDrag>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace norvalle {

bool acceptThingDrop(const QMimeData* data, bool fromThisApplication, ThingViewsModel& model,
                     std::function<void(const std::string&)> perform) {
    // A copy, because the marker is reset below before the dropped text is compared with it.
    const std::optional<std::string> dragged = model.draggingTrackerId();
    if (!dragged || !fromThisApplication || !data || !data->hasText()) {
        return false;
    }
    model.setDraggingTrackerId(std::nullopt);
    const std::string text = data->text().toStdString();
    if (text != *dragged) {
        return true;
    }
    // The application outlives every drop target, so the call still runs when the
    // target is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [perform = std::move(perform), text] { perform(text); },
        Qt::QueuedConnection);
    return true;
}

bool acceptThingDrop(const QDropEvent& event, ThingViewsModel& model,
                     std::function<void(const std::string&)> perform) {
    return acceptThingDrop(event.mimeData(), event.source() != nullptr, model, std::move(perform));
}

Qt::DropAction startThingDrag(QWidget* source, ThingViewsModel& model, const std::string& trackerId,
                              const ThingDragOrigin& origin, const QPixmap& preview) {
    model.setDraggingTrackerId(trackerId);
    model.setDragsFromPanel(origin.fromPanel);
    model.setDraggingDoneId(origin.doneId);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(trackerId));
    // The drag may be deleted while its nested loop runs, for instance with its source, so it is
    // checked again before use.
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(data);
    if (!preview.isNull()) {
        drag->setPixmap(preview);
        // The hot spot is in logical pixels: a 200 by 80 pixmap at ratio 2 gives (100, 40), then
        // (50, 20), its middle as shown.
        drag->setHotSpot(QPoint(preview.width(), preview.height()) / 2 /
                         std::max<qreal>(1, preview.devicePixelRatio()));
    }
    const Qt::DropAction action = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    if (drag) {
        drag->deleteLater();
    }
    // An accepted drop has already cleared the marker; one that names another thing by now is left
    // alone.
    if (model.draggingTrackerId() == trackerId) {
        model.setDraggingTrackerId(std::nullopt);
    }
    model.setDragsFromPanel(false);
    model.setDraggingDoneId(std::nullopt);
    return action;
}

} // namespace norvalle
