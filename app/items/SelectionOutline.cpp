/*
 * Strokes a rounded rectangle just inside an item's edge and leaves the painter's state as it was.
 */
#include "app/items/SelectionOutline.hpp"

namespace norvalle {

void paintSelectionOutline(QPainter& painter, const ViewEnvironment& environment,
                           const QRectF& rect, double cornerRadius) {
    constexpr double lineWidth = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(environment.color(ColorTokens::petrol), lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half the line lies on each side of the path, so moving in by 1 keeps it inside rect; the
    // radius shrinks alike, 6 to 5, but not below 0.
    const double inset = lineWidth / 2;
    const double radius = std::max(0.0, cornerRadius - inset);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

} // namespace norvalle
