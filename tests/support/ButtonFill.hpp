#pragma once

// The colour a push button is filled with where no text is drawn: a pixel just inside its
// leading edge, halfway down, from the button drawn over the look's window colour.

#include "app/presentation/ColorTokens.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

namespace norvalle {

inline QColor buttonFill(QPushButton& button, const QColor& behind) {
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(behind);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixelColor(5, button.height() / 2);
}

// Whether the button is filled with the accent colour of the scheme, within a rounding.
inline bool filledWithAccent(QPushButton& button, ColorScheme scheme) {
    const QColor fill = buttonFill(button, QColor(Qt::white));
    const SRGB accent = ColorTokens::accentFill.in(scheme);
    const QColor expected =
        QColor::fromRgbF(static_cast<float>(accent.red), static_cast<float>(accent.green),
                         static_cast<float>(accent.blue));
    return std::max({std::abs(fill.red() - expected.red()),
                     std::abs(fill.green() - expected.green()),
                     std::abs(fill.blue() - expected.blue())}) <= 2;
}

} // namespace norvalle
