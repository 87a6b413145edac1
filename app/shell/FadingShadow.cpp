/*
 * Draws the drop shadow effect through a painter whose opacity is scaled.
 */
#include "app/shell/FadingShadow.hpp"

#include <QPainter>
#include <algorithm>

namespace norvalle {

FadingShadow::FadingShadow(QObject* parent) : QGraphicsDropShadowEffect(parent) {}

void FadingShadow::setOpacity(qreal opacity) {
    opacity_ = std::clamp(opacity, qreal(0), qreal(1));
    update();
}

void FadingShadow::draw(QPainter* painter) {
    painter->save();
    // Multiplied, not replaced: 0.5 under a painter already at 0.5 draws at 0.25.
    painter->setOpacity(painter->opacity() * opacity_);
    QGraphicsDropShadowEffect::draw(painter);
    painter->restore();
}

} // namespace norvalle
