// The drag tip's placement.
#include "app/agenda/DragTipPlacement.hpp"

#include <algorithm>
#include <array>

namespace norvalle {
namespace {

// Works out where the drag tip's bubble goes as plain geometry, with no state kept between calls.
// chooseTipPlacement builds a frame with tipFrame for one candidate after another and takes the
// first that this edge test accepts, where a frame touching the bounds still fits. tipOrigin then
// serves the case where nothing fitted, by clamping a frame into the same bounds.
bool inside(const QRectF& frame, const QRectF& bounds) {
    return frame.left() >= bounds.left() && frame.top() >= bounds.top() &&
           frame.right() <= bounds.right() && frame.bottom() <= bounds.bottom();
}

} // namespace

TipCorner cornerOf(TipPlacement placement) {
    if (placement.down)
        return placement.right ? TipCorner::topLeft : TipCorner::topRight;
    return placement.right ? TipCorner::bottomLeft : TipCorner::bottomRight;
}

QRectF tipFrame(TipPlacement placement, QPointF pointer, QSizeF content, QSizeF preview) {
    // Beside a preview 100 wide the frame starts 54 from the pointer; above or below one 40 high
    // it starts 24 away and is shifted 12 sideways.
    const double dx = placement.beside ? preview.width() / 2 + 4 : 12;
    const double dy = placement.beside ? 0 : preview.height() / 2 + 4;
    const QSizeF size = content + QSizeF(tipPointRoom, tipPointRoom);
    // To the left the frame's own width comes off too: pointer at 200, dx 54 and width 100 give x
    // 46, so the right edge ends at 146.
    const double x = placement.right ? pointer.x() + dx : pointer.x() - dx - size.width();
    const double y = placement.down ? pointer.y() + dy : pointer.y() - dy - size.height();
    return {QPointF(x, y), size};
}

QRectF tipBounds(QSizeF canvas, std::optional<QRectF> visible) {
    const QRectF whole(QPointF(0, 0), canvas);
    QRectF shown = visible ? visible->intersected(whole) : whole;
    if (shown.isEmpty())
        shown = whole;
    return shown.adjusted(tipBoundsInset, tipBoundsInset, -tipBoundsInset, -tipBoundsInset);
}

TipPlacement chooseTipPlacement(TipPlacement current, QPointF pointer, QSizeF content,
                                QSizeF preview, QRectF bounds) {
    // A side placement that still fits is kept before others are tried, so the tip does not jump;
    // one above or below is not held, and the sides get another chance.
    if (current.beside && inside(tipFrame(current, pointer, content, preview), bounds))
        return current;
    const bool r = current.right;
    const bool d = current.down;
    for (const bool beside : {true, false}) {
        const std::array<TipPlacement, 4> candidates{
            TipPlacement{beside, r, d}, TipPlacement{beside, r, !d}, TipPlacement{beside, !r, d},
            TipPlacement{beside, !r, !d}};
        for (const TipPlacement& candidate : candidates)
            if (inside(tipFrame(candidate, pointer, content, preview), bounds))
                return candidate;
    }
    // A tie goes right or down. With bounds from 6 to 294 and the pointer at 200, 94 is less than
    // 194, so the tip goes left.
    return {false, bounds.right() - pointer.x() >= pointer.x() - bounds.left(),
            bounds.bottom() - pointer.y() >= pointer.y() - bounds.top()};
}

QPointF tipOrigin(const QRectF& frame, const QRectF& bounds) {
    // The inner max keeps the upper limit from falling below the left edge, so a frame too wide
    // lands there. With bounds 6 to 294 and width 100, a left of 250 becomes 194.
    const double x = std::min(std::max(bounds.right() - frame.width(), bounds.left()),
                              std::max(frame.left(), bounds.left()));
    const double y = std::min(std::max(bounds.bottom() - frame.height(), bounds.top()),
                              std::max(frame.top(), bounds.top()));
    return {x, y};
}

} // namespace norvalle
