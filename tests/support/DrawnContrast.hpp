#pragma once

// Contrast read off drawn pixels: the WCAG 2 relative luminance and contrast ratio of
// sRGB colours, the colour a region is mostly filled with, and the drawn colour in a
// region that stands out most from it (the core of a glyph or a line, where smoothing
// has not blended it with what lies behind).

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <map>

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

// The colour most pixels of the region have.
inline QColor mostCommonColor(const QImage& image, const QRect& region) {
    std::map<QRgb, int> counts;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

// The pixel of the region whose contrast with `behind` is the highest.
inline QColor strongestAgainst(const QImage& image, const QRect& region, const QColor& behind) {
    QColor strongest = behind;
    double best = 1;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y) | 0xff000000u);
            const double ratio = contrastRatio(pixel, behind);
            if (ratio > best) {
                best = ratio;
                strongest = pixel;
            }
        }
    return strongest;
}

} // namespace norvalle
