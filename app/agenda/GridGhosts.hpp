#pragma once

#include "app/agenda/DragTipPlacement.hpp"
#include "app/agenda/WeekDropSlot.hpp"
#include "app/agenda/WeekGridGestures.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/BlockDrawing.hpp"
#include "core/agenda/WeekDrop.hpp"

#include <QPainter>
#include <QRectF>
#include <string>

// What the hour canvas paints over its blocks while something is drawn, moved or dropped:
// the span being drawn, the event being moved or resized (each with its time range in a
// dashed petrol outline), the thing about to land (a cloud for a plan or an appointment, a
// rounded block for a completion, dashed in the category's colour) and the drag tip beside
// the pointer that says what the drop will do.
namespace norvalle {

void paintDrawnGhost(QPainter& painter, const ViewEnvironment& environment, const QRectF& rect,
                     const DrawnSlot& drawn);
void paintMovingGhost(QPainter& painter, const ViewEnvironment& environment, const QRectF& rect,
                      const MovingEvent& moving);

struct LandingThing {
    std::string title;
    std::string category;
    bool isDone = false;
};
void paintDropGhost(QPainter& painter, const ViewEnvironment& environment,
                    const BlockDrawing& drawing, const QRectF& rect, const LandingThing& thing);

struct DragTipWords {
    QString title;
    QString when;
    QString action;
    std::string category;
    // The drop records a completion at an earlier moment: a clock before the time.
    bool showsClock = false;
};
DragTipWords dragTipWords(const ViewEnvironment& environment, const DropSlot& slot, WeekDrop kind,
                          const std::string& title, const std::string& category);
// The bubble's content size for these words.
QSizeF dragTipContentSize(const ViewEnvironment& environment, const DragTipWords& words);
// Paints the bubble at `origin` with its point in the placement's corner.
void paintDragTip(QPainter& painter, const ViewEnvironment& environment, QPointF origin,
                  TipCorner corner, const DragTipWords& words);

} // namespace norvalle
