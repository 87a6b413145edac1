#pragma once

// The WCAG 2 relative luminance and contrast ratio of sRGB colours, for a view that picks
// the colour of its words by how well they read over what lies behind them.

#include <QColor>
#include <algorithm>
#include <cmath>

namespace norvalle {

inline double relativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

// From 1 (the same) to 21 (black on white), whichever is the lighter.
inline double contrastRatio(const QColor& one, const QColor& other) {
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace norvalle
