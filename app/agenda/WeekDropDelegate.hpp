#pragma once

#include "app/agenda/WeekCanvas.hpp"

#include <QObject>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

// The hour canvas as a drop target for things and completions dragged in this window. A
// drag is taken while the model marks a dragged thing that has a drop kind (a completion
// always has one) and the drag carries plain text. Over the day columns the canvas shows
// the slot under the pointer, the kind the drop resolves to at that moment against now,
// and the pointer; the gutter and a drag without kind are refused. The grab offset is
// taken once when the drag enters: the pressed block's when the drag comes from the canvas
// itself, else 0. A drop hands the thing or the completion, the day and the time to the
// model through the shared thing drop; the target is cleared in every case.
namespace norvalle {

class AppModel;

class WeekDropDelegate final : public QObject {
public:
    WeekDropDelegate(AppModel& model, WeekCanvas& canvas);

    // The target at a canvas point with the current grab offset.
    std::optional<WeekCanvas::DropTarget> targetAt(QPointF at) const;
    // The drop at a canvas point: whether it was taken.
    bool perform(const QMimeData* data, bool fromThisApplication, QPointF at);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter(QDragMoveEvent& event);
    void update(QDragMoveEvent& event);
    void clear();

    AppModel& model_;
    WeekCanvas& canvas_;
    double grab_ = 0;
};

} // namespace norvalle
