#include "app/presentation/gui/FittedFont.hpp"

#include <QFontMetricsF>
#include <algorithm>

namespace norvalle {

// Shrinks in one step by the ratio of the width to the widest text: 80 in a width of 60 gives
// 0.75, so 12 points become 9.
QFont fontFitting(QFont font, const QStringList& texts, double width, double smallestScale) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // No texts, or only empty ones, leave nothing to divide by.
    if (widest <= width || widest <= 0)
        return font;
    font.setPointSizeF(font.pointSizeF() * std::max(width / widest, smallestScale));
    return font;
}

double usualSizeScale(const TypeScale& type, TextStyle style) {
    return type.atMost(TextSize::large).pointSize(style) / type.pointSize(style);
}

} // namespace norvalle
