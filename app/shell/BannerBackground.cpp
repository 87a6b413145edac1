/*
 * Fills a rounded, translucent panel inside a banner widget; the painter opens directly on the
 * widget, so the call belongs in that widget's paintEvent.
 */
#include "app/shell/BannerBackground.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace norvalle {

void paintBannerBackground(QWidget& banner, QMargins insets, QColor tint, double opacity) {
    constexpr double cornerRadius = 12;
    QPainter painter(&banner);
    painter.setRenderHint(QPainter::Antialiasing);
    tint.setAlphaF(static_cast<float>(opacity));
    QPainterPath background;
    background.addRoundedRect(QRectF(banner.rect().marginsRemoved(insets)), cornerRadius,
                              cornerRadius);
    painter.fillPath(background, tint);
}

} // namespace norvalle
