#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// Where the drag tip's bubble goes beside the pointer: level with it to the side of the
// drag preview, or above or below the preview, to the right or left, extending down or
// up; it keeps a side placement while it fits in the visible part of the canvas. The
// bubble's frame is its measured content plus 11 on each axis for its point, which lies
// in the frame's corner nearest the pointer.
namespace norvalle {

struct TipPlacement {
    bool beside = true;
    bool right = true;
    bool down = true;
    bool operator==(const TipPlacement&) const = default;
};

enum class TipCorner { topLeft, topRight, bottomLeft, bottomRight };

inline constexpr double tipPointRoom = 11;
inline constexpr double tipBoundsInset = 6;

TipCorner cornerOf(TipPlacement placement);

// The bubble's frame for a placement at the pointer, with `content` the measured content
// and `preview` the drag picture's size.
QRectF tipFrame(TipPlacement placement, QPointF pointer, QSizeF content, QSizeF preview);

// The visible part of a canvas of `canvas` size (the whole canvas when `visible` is none or
// misses it), inset by 6.
QRectF tipBounds(QSizeF canvas, std::optional<QRectF> visible);

// The current placement while it is beside and fits; else the first that fits, beside
// first, trying the current sides, then the other vertical, then the other horizontal;
// else above or below toward the side with more room.
TipPlacement chooseTipPlacement(TipPlacement current, QPointF pointer, QSizeF content,
                                QSizeF preview, QRectF bounds);

// The frame's top-left moved inside the bounds; a frame larger than them keeps its
// top-left edge in.
QPointF tipOrigin(const QRectF& frame, const QRectF& bounds);

} // namespace norvalle
