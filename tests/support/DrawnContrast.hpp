#pragma once

// Contrast read off drawn pixels: the colour a region is mostly filled with, and the
// drawn colour in a region that stands out most from it (the core of a glyph or a line,
// where smoothing has not blended it with what lies behind).

#include "app/presentation/gui/ContrastRatio.hpp"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <map>

namespace norvalle {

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
