/*
 * Turns a cloud's outline into a painter path and paints it as a translucent body with a line
 * around it. The shape comes from the core as a list of steps, which cloudPath converts one by
 * one. paintPlannedCloud does the drawing for any painter, and the widget only calls it with its
 * own rectangle and stored values. cloudInsets is separate: it tells how far content must keep
 * from the edges.
 */
#include "app/presentation/gui/PlannedCloud.hpp"

#include "app/presentation/gui/BandedFill.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "core/agenda/Cloud.hpp"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

namespace norvalle {

QPainterPath cloudPath(const CloudSpec& spec, const QRectF& rect) {
    QPainterPath path;
    const QPointF at = rect.topLeft();
    for (const PathSegment& segment : Cloud::cloudOutlinePath(spec, rect.width(), rect.height())) {
        // The steps are relative to a corner at (0, 0), so each point is moved by the rectangle's
        // top left. A further kind of step would fall into the last branch and close the subpath,
        // so it needs a branch of its own.
        std::visit(
            [&](const auto& step) {
                using Step = std::decay_t<decltype(step)>;
                if constexpr (std::is_same_v<Step, PathSegment::Move>) {
                    path.moveTo(at + QPointF(step.x, step.y));
                } else if constexpr (std::is_same_v<Step, PathSegment::Line>) {
                    path.lineTo(at + QPointF(step.x, step.y));
                } else if constexpr (std::is_same_v<Step, PathSegment::Curve>) {
                    path.cubicTo(at + QPointF(step.x1, step.y1), at + QPointF(step.x2, step.y2),
                                 at + QPointF(step.x, step.y));
                } else {
                    path.closeSubpath();
                }
            },
            segment.value);
    }
    return path;
}

void paintPlannedCloud(QPainter& painter, const QRectF& rect, const BlockDrawing& drawing,
                       const QColor& color, bool covers, ColorScheme scheme) {
    const QPainterPath path = cloudPath(drawing.planned.cloud, rect);
    QColor fill = color;
    fill.setAlphaF(static_cast<float>(drawing.planned.fillOpacity));
    QColor line = color;
    line.setAlphaF(static_cast<float>(drawing.planned.lineOpacity));
    QPainterPathStroker stroker;
    stroker.setWidth(drawing.planned.cloud.line);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    // The line becomes a shape of its own, which is then filled and gives its bounds. It is
    // centred on the path, half of its width outside, so the bounds below take in both shapes.
    const QPainterPath outline = stroker.createStroke(path);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintInBands(painter, outline.boundingRect().united(path.boundingRect()), [&](const QRectF&) {
        // The paper goes first, under the translucent fill, to cover what was painted there
        // before.
        if (covers)
            painter.fillPath(path, tokenColor(ColorTokens::paper, scheme));
        painter.fillPath(path, fill);
        painter.fillPath(outline, line);
    });
    painter.restore();
}

QMarginsF cloudInsets(const CloudSpec& spec, double height, double minLeading, double minTrailing) {
    // With a bump of 8 and a left side of 0.5, the left inset is 0.5 × 8 + 3 = 7; a minLeading of
    // 10 would raise it to 10. Top and bottom have no such minimum.
    const double bump = Cloud::cloudBumpSize(spec, height);
    return {std::max(spec.sides.left * bump + 3, minLeading), spec.sides.top * bump + 2,
            std::max(spec.sides.right * bump + 3, minTrailing), spec.sides.bottom * bump + 2};
}

PlannedCloud::PlannedCloud(const BlockDrawing& drawing, QColor color, bool covers,
                           ColorScheme scheme, QWidget* parent)
    : QWidget(parent), drawing_(drawing), color_(color), covers_(covers), scheme_(scheme) {
    setAccessibleName({});
}

void PlannedCloud::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPlannedCloud(painter, QRectF(rect()), drawing_, color_, covers_, scheme_);
}

} // namespace norvalle
