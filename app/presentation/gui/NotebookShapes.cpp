/*
 * Builds outlines from fractions of the rectangle's sides, so that they stretch with it.
 */
#include "app/presentation/gui/NotebookShapes.hpp"

namespace norvalle {

QPainterPath ribbonPath(const QRectF& rect) {
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.bottomRight());
    // In a rectangle 20 wide and 40 high from y = 0, the notch's point lies at 40 - 9 = 31.
    path.lineTo(rect.center().x(), rect.bottom() - 0.45 * rect.width());
    path.lineTo(rect.bottomLeft());
    path.closeSubpath();
    return path;
}

QPainterPath noteArrowPath(const QRectF& rect) {
    const double w = rect.width();
    const double h = rect.height();
    const QPointF origin = rect.topLeft();
    const QPointF tip = origin + QPointF(0.10 * w, 0.85 * h);
    QPainterPath path;
    path.moveTo(origin + QPointF(w - 0.05 * w, 0.15 * h));
    path.quadTo(origin + QPointF(0.35 * w, 0), tip);
    // Each barb starts anew at the tip, which leaves the arrow as open strokes to be drawn with a
    // pen.
    path.moveTo(tip);
    path.lineTo(tip + QPointF(0.02 * w, -0.40 * h));
    path.moveTo(tip);
    path.lineTo(tip + QPointF(0.30 * w, -0.05 * h));
    return path;
}

} // namespace norvalle
