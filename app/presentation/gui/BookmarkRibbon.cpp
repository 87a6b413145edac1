/*
 * Turns a ribbon's state into four numbers, mixes two such sets for a step between states, and
 * paints any one set. Nothing is kept between calls, so a blended look is painted just as a
 * settled one is.
 */
#include "app/presentation/gui/BookmarkRibbon.hpp"

#include "app/presentation/gui/NotebookShapes.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"

namespace norvalle {

RibbonLook ribbonLook(bool bookmarked, bool hovered) {
    const double scale = hovered ? 1.15 : 1.0;
    const double shadow = hovered ? 0.35 : 0.0;
    if (bookmarked) {
        // No stroke opacity means paintRibbon leaves the outline out.
        return {hovered ? 0.7 : 1.0, 0.0, scale, shadow};
    }
    return {hovered ? 0.45 : 0.12, 0.8, scale, shadow};
}

RibbonLook blendedLook(const RibbonLook& from, const RibbonLook& to, double progress) {
    // The mix is linear and does not limit `progress`, so any easing must already be in it: 1.0 to
    // 0.7 at 0.5 gives 0.85.
    const auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return {mix(from.fillOpacity, to.fillOpacity), mix(from.strokeOpacity, to.strokeOpacity),
            mix(from.scale, to.scale), mix(from.shadowOpacity, to.shadowOpacity)};
}

void paintRibbon(QPainter& painter, const QRectF& frame, const RibbonLook& look,
                 ColorScheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF topMiddle(frame.center().x(), frame.top());
    // The steps act on the shape in reverse: the top middle moves to the origin, the ribbon is
    // scaled, and it moves back, so its top edge stays at the same height.
    painter.translate(topMiddle);
    painter.scale(look.scale, look.scale);
    painter.translate(-topMiddle);
    const QPainterPath ribbon = ribbonPath(frame);
    if (look.shadowOpacity > 0) {
        // A soft shadow one point down: the ribbon widened by a few faint strokes.
        const QPainterPath shadow = ribbon.translated(0, 1);
        // The pens are 6, 4 and 2 wide and reach 3, 2 and 1 past the edge; where they overlap
        // their colour adds up, so the shadow fades outwards.
        for (int spread = 3; spread >= 1; --spread) {
            QPen pen(tokenColor(ColorTokens::coral, scheme, look.shadowOpacity / 4), spread * 2.0);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(shadow, pen);
        }
    }
    painter.fillPath(ribbon, tokenColor(ColorTokens::coral, scheme, look.fillOpacity));
    if (look.strokeOpacity > 0) {
        QPen pen(tokenColor(ColorTokens::coral, scheme, look.strokeOpacity), 1.5, Qt::SolidLine,
                 Qt::FlatCap, Qt::MiterJoin);
        // Qt's default limit is 2, at which sharp corners would be cut off.
        pen.setMiterLimit(10);
        painter.strokePath(ribbon, pen);
    }
    painter.restore();
}

} // namespace norvalle
