#pragma once

#include <QPainterPath>
#include <QRectF>

// The outlines of the notebook decorations, for a given rectangle.
namespace norvalle {

// A bookmark ribbon: the rectangle with its bottom edge cut by a V notch 0.45 × the
// width deep, its point at (mid x, max y − 0.45 × width).
QPainterPath ribbonPath(const QRectF& rect);

// The hand-drawn note arrow: from the upper right over a shallow curve down to its tip
// at (0.10 w, 0.85 h), with two barbs.
QPainterPath noteArrowPath(const QRectF& rect);

} // namespace norvalle
