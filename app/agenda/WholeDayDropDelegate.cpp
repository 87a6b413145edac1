// Whole-day drop targets.
#include "app/agenda/WholeDayDropDelegate.hpp"

#include "app/model/AppModel.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/views/AppModelThingViews.hpp"
#include "app/views/ThingDrop.hpp"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace norvalle {

// Turns drags over a row of day cells into whole-day drops handed to the model. The event filter
// maps the pointer to a day and builds a short-lived delegate for it, which asks the model and
// session whether something droppable is being dragged, lights or clears the shared target through
// its two callbacks, and on a drop hands the model the day with no time. The filter remembers the
// day last under the pointer, so that crossing to another day can leave the old one.
WholeDayDropDelegate::WholeDayDropDelegate(AppModel& model, CalendarDate day, Target target)
    : model_(model), day_(day), target_(std::move(target)) {}

bool WholeDayDropDelegate::allowed() const {
    return model_.session().draggingDoneId() || model_.draggedWeekDrop();
}

bool WholeDayDropDelegate::validate(const QMimeData* data) const {
    return allowed() && data && data->hasText();
}

bool WholeDayDropDelegate::updated() {
    const bool takes = allowed();
    // A refused drag clears the target whatever day it held, so no earlier highlight survives.
    target_.set(takes ? std::optional(day_) : std::nullopt);
    return takes;
}

void WholeDayDropDelegate::exited() {
    if (target_.get() == day_)
        target_.set(std::nullopt);
}

bool WholeDayDropDelegate::perform(const QMimeData* data, bool fromThisApplication) {
    if (!allowed()) {
        target_.set(std::nullopt);
        return false;
    }
    AppModelThingViews views(model_);
    AppModel& model = model_;
    AppSession& session = model_.session();
    const CalendarDate day = day_;
    bool taken = false;
    // A dragged completion is tried before a dragged thing. The id is copied out first, because
    // the session's own copy is cleared before the drop runs, and it stays cleared even if the
    // drop is then refused.
    if (const std::optional<std::string> doneId = session.draggingDoneId()) {
        session.setDraggingDoneId(std::nullopt);
        // The dropped text only has to be accepted here: the slot to move comes from the session's
        // id, so the callback ignores its argument.
        taken = acceptThingDrop(data, fromThisApplication, views,
                                [&model, id = *doneId, day](const std::string&) {
                                    model.dropDoneSlot(id, day, std::nullopt);
                                });
    } else {
        taken = acceptThingDrop(data, fromThisApplication, views,
                                [&model, day](const std::string& trackerId) {
                                    model.dropThing(trackerId, day, std::nullopt);
                                });
    }
    target_.set(std::nullopt);
    return taken;
}

WholeDayDropFilter::WholeDayDropFilter(AppModel& model, QWidget& row,
                                       std::function<std::optional<CalendarDate>(QPointF)> dayAt,
                                       WholeDayDropDelegate::Target target)
    : QObject(&row), model_(model), dayAt_(std::move(dayAt)), target_(std::move(target)) {
    row.setAcceptDrops(true);
    row.installEventFilter(this);
}

// Delegates hold no drag state of their own; the highlight lives behind the copied callbacks, so a
// new one per event is enough.
WholeDayDropDelegate WholeDayDropFilter::delegate(CalendarDate day) const {
    return {model_, day, target_};
}

bool WholeDayDropFilter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(*event);
        const std::optional<CalendarDate> day = dayAt_(drag.position());
        // validate() never reads the day, so a default one serves. It runs on entry only; later
        // moves rely on allowed() through updated().
        if (event->type() == QEvent::DragEnter &&
            !delegate(CalendarDate{}).validate(drag.mimeData())) {
            drag.ignore();
            return true;
        }
        // The new day is lit before the old one is left. Moving from the 3rd to the 4th sets the
        // target to the 4th, so exited() on the 3rd finds another day there and leaves it. Moving
        // into the gutter lights nothing, and exited() then clears the 3rd.
        const std::optional<CalendarDate> left = std::exchange(over_, day);
        const bool takes = day && delegate(*day).updated();
        if (left && left != day)
            delegate(*left).exited();
        if (takes)
            drag.acceptProposedAction();
        else
            drag.ignore();
        // The row keeps hearing the drag while it crosses the gutter.
        if (event->type() == QEvent::DragEnter)
            drag.accept();
        return true;
    }
    case QEvent::DragLeave:
        if (over_)
            delegate(*std::exchange(over_, std::nullopt)).exited();
        return true;
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        const std::optional<CalendarDate> day = dayAt_(drop.position());
        over_.reset();
        if (day && delegate(*day).perform(drop.mimeData(), drop.source() != nullptr))
            drop.acceptProposedAction();
        else
            drop.ignore();
        // perform() clears the target itself, but it does not run when the drop lands on no day,
        // so it is cleared here for that case too.
        target_.set(std::nullopt);
        return true;
    }
    default:
        return false;
    }
}

} // namespace norvalle
