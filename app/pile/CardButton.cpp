/*
 * Draws a round icon button entirely by itself, sized from the body font. The constructor sets the
 * size and repeats that at each change of look, and paintEvent() derives circle, focus ring and
 * symbol from the resulting rectangle.
 */
#include "app/pile/CardButton.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QPainter>

namespace norvalle {

CardButton::CardButton(const ViewEnvironment& environment, const std::string& symbol,
                       const QString& label, std::function<void()> action, QWidget* parent)
    : QToolButton(parent), environment_(environment), symbol_(symbol) {
    setFocusPolicy(Qt::TabFocus);
    setToolTip(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // The side is 2.4 times the point size, cut to a whole number: 13 points give 31.2, so 31. The
    // font must be sized in points, as pointSizeF() is -1 otherwise.
    const auto size = [this] {
        const int side =
            static_cast<int>(environment_.type().font(TextStyle::body).pointSizeF() * 2.4);
        setFixedSize(side, side);
    };
    size();
    whenLookChanges(*this, environment_, [this, size] {
        size();
        update();
    });
    connect(this, &QToolButton::clicked, this, std::move(action));
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Pressed wins over hovered, which wins over the resting fill.
    const double fill = isDown() ? 0.24 : underMouse() ? 0.18 : 0.12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(environment_.color(ColorTokens::petrol, fill));
    painter.drawEllipse(circle);
    // The ring's line is 2 wide and its middle runs 1 inside the circle, so its outer edge meets
    // the circle's edge.
    if (hasFocus()) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    const double side = circle.width() * 0.45;
    const QImage image = environment_.symbols->image(
        symbol_, environment_.color(ColorTokens::petrol), side, paintRatio(painter));
    if (!image.isNull()) {
        painter.drawImage(QRectF(circle.center() - QPointF(side, side) / 2, QSizeF(side, side)),
                          image);
    }
}

} // namespace norvalle
