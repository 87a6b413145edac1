// The hour canvas's drop target.
#include "app/agenda/WeekDropDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/views/AppModelThingViews.hpp"
#include "app/views/ThingDrop.hpp"

#include <QDragEnterEvent>
#include <QMimeData>

namespace norvalle {

// Turns drag events on the hour canvas into a previewed slot and, on release, into a change of the
// model. The constructor makes the object a child of the canvas and its event filter, so enter,
// move, leave and drop all arrive in eventFilter. Entering stores the grab offset, moves recompute
// the target through targetAt, and perform computes it again at the drop point. That offset is
// shared state: clear resets it, so it has to run after a drag's last targetAt.
WeekDropDelegate::WeekDropDelegate(AppModel& model, WeekCanvas& canvas)
    : QObject(&canvas), model_(model), canvas_(canvas) {
    canvas_.setAcceptDrops(true);
    canvas_.installEventFilter(this);
}

std::optional<WeekCanvas::DropTarget> WeekDropDelegate::targetAt(QPointF at) const {
    if (!model_.session().draggingTrackerId())
        return std::nullopt;
    const WeekCanvas::Content& content = canvas_.content();
    const GridGestureFrame frame{content.hours, content.days.size(), canvas_.columnWidth(),
                                 model_.slotRules().stepMinutes};
    const std::optional<DropSlot> slot =
        slotForDrop(frame, content.days, at, grab_, model_.slotRules().durationMinutes);
    const std::optional<WeekDrop> kind = model_.draggedWeekDrop();
    const std::optional<Entry> entry = model_.entry(model_.session().draggingTrackerId());
    if (!slot || !kind || !entry)
        return std::nullopt;
    const WeekDrop resolvedKind =
        resolved(*kind, LocalDateTime{slot->day, slot->time.minutes}, model_.now());
    return WeekCanvas::DropTarget{*slot, resolvedKind, at, entry->tracker().title,
                                  entry->tracker().category};
}

bool WeekDropDelegate::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
        enter(static_cast<QDragEnterEvent&>(*event));
        return true;
    case QEvent::DragMove:
        update(static_cast<QDragMoveEvent&>(*event));
        return true;
    case QEvent::DragLeave:
        clear();
        return true;
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        // Qt gives a null source when the drag began outside this application, which is what the
        // flag passes on.
        if (perform(drop.mimeData(), drop.source() != nullptr,
                    canvas_.canvasPoint(drop.position())))
            drop.acceptProposedAction();
        else
            drop.ignore();
        return true;
    }
    default:
        // Other events go on to the canvas, which keeps its own painting and mouse handling.
        return false;
    }
}

void WeekDropDelegate::enter(QDragMoveEvent& event) {
    if (!model_.session().draggingTrackerId() || !event.mimeData() ||
        !event.mimeData()->hasText()) {
        event.ignore();
        return;
    }
    // Qt's drag enters a few points after the press: the offset comes from the press.
    grab_ = event.source() == &canvas_ ? canvas_.pressGrab() : 0;
    update(event);
    // A refused spot still lets the drag move on to one that takes it.
    event.accept();
}

void WeekDropDelegate::update(QDragMoveEvent& event) {
    std::optional<WeekCanvas::DropTarget> target = targetAt(canvas_.canvasPoint(event.position()));
    // Read before the move below: a moved-from optional may still report a value, but its content
    // is no longer reliable.
    const bool takes = target.has_value();
    canvas_.setDropTarget(std::move(target));
    if (takes)
        event.acceptProposedAction();
    else
        event.ignore();
}

void WeekDropDelegate::clear() {
    canvas_.setDropTarget(std::nullopt);
    grab_ = 0;
}

bool WeekDropDelegate::perform(const QMimeData* data, bool fromThisApplication, QPointF at) {
    const std::optional<WeekCanvas::DropTarget> target = targetAt(at);
    // The target is held by value by now, so preview and offset can go before the early return.
    // Clearing first would compute the start with a grab of 0 and shift a block held by its
    // middle.
    clear();
    if (!target)
        return false;
    AppModelThingViews views(model_);
    AppModel& model = model_;
    const CalendarDate day = target->slot.day;
    const WallTime time = target->slot.time;
    AppSession& session = model_.session();
    // A completion also carries a tracker id, so its own id decides the branch. It is copied
    // before the session's mark is reset, and the callback uses that copy and ignores the tracker
    // id it is given.
    if (const std::optional<std::string> doneId = session.draggingDoneId()) {
        session.setDraggingDoneId(std::nullopt);
        return acceptThingDrop(data, fromThisApplication, views,
                               [&model, id = *doneId, day, time](const std::string&) {
                                   model.dropDoneSlot(id, day, time);
                               });
    }
    return acceptThingDrop(data, fromThisApplication, views,
                           [&model, day, time](const std::string& trackerId) {
                               model.dropThing(trackerId, day, time);
                           });
}

} // namespace norvalle
