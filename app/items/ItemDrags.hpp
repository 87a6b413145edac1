#pragma once

#include "app/items/ItemClicks.hpp"
#include "app/model/agenda/AgendaSlots.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPixmap>
#include <string>

class QWidget;

// Dragging things and completions from the agenda and the side panel onto the week and
// the panel. A drag carries the thing's identifier as plain text and sets the model's
// drag state before it runs (the thing, whether it left the panel, the completion).
namespace norvalle {

class AppModel;

// The picture under the pointer: the category's badge (28) on a paper disc, 3 around.
QPixmap dragPreview(const ViewEnvironment& environment, const std::string& category,
                    qreal devicePixelRatio);

// A thing's drag (from the agenda, or from the panel when `fromPanel`).
class WeekDrag {
public:
    WeekDrag(AppModel& model, ViewEnvironment environment, std::string trackerId, bool fromPanel);

    // While the agenda shows a time grid, for a listed thing that can be dropped on the
    // week (its offers give a week drop).
    bool allows() const;
    // A pull of the drag distance: the drag when allowed (returning when it ends).
    void pull(QWidget* source);
    // The pull was let go: a refused one is explained by the model's toast (nothing for
    // a thing no longer listed).
    void pullEnded();
    // The pointer over the item: the open hand when it can be dragged.
    Qt::CursorShape cursor() const { return allows() ? Qt::OpenHandCursor : Qt::ArrowCursor; }
    // The click actions with this drag's pull added.
    ItemClicks::Actions actions(QWidget* source, ItemClicks::Actions clicks) const;

private:
    AppModel& model_;
    ViewEnvironment environment_;
    std::string trackerId_;
    bool fromPanel_;
    bool refused_ = false;
};

// A completion's drag from the agenda: only while the agenda shows a time grid;
// otherwise the pull does nothing and explains nothing.
class DoneDrag {
public:
    DoneDrag(AppModel& model, ViewEnvironment environment, DoneSlot done);

    bool allows() const;
    void pull(QWidget* source);
    Qt::CursorShape cursor() const { return allows() ? Qt::OpenHandCursor : Qt::ArrowCursor; }

private:
    AppModel& model_;
    ViewEnvironment environment_;
    DoneSlot done_;
};

} // namespace norvalle
