#pragma once

#include "app/presentation/ColorTokens.hpp"
#include "core/agenda/BlockDrawing.hpp"

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QWidget>

// The cloud a planned item is drawn on in the agenda: a rounded outline with bumps on
// some sides, in the thing's colour, as the "blocks" resource shapes it.
namespace norvalle {

// The outline of the cloud shape in the rectangle, moved by its origin; empty for a
// rectangle without area.
QPainterPath cloudPath(const CloudSpec& spec, const QRectF& rect);

// Paints the planned cloud filling `rect`: when `covers` is set, first an opaque paper
// fill that hides what lies beneath; then the fill in `color` at the planned fill
// opacity; then the outline at the planned line opacity, the cloud's line width, butt
// caps and mitred joins.
void paintPlannedCloud(QPainter& painter, const QRectF& rect, const BlockDrawing& drawing,
                       const QColor& color, bool covers, ColorScheme scheme);

// How far an item of this height pads its text to stay inside the cloud: each side's
// bump depth plus 2 (top, bottom) or 3 (leading, trailing), the sides raised to the
// caller's minimum. Left is leading, right is trailing.
QMarginsF cloudInsets(const CloudSpec& spec, double height, double minLeading, double minTrailing);

// A widget that draws the planned cloud over its whole rectangle.
class PlannedCloud : public QWidget {
public:
    PlannedCloud(const BlockDrawing& drawing, QColor color, bool covers, ColorScheme scheme,
                 QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BlockDrawing& drawing_;
    QColor color_;
    bool covers_;
    ColorScheme scheme_;
};

} // namespace norvalle
