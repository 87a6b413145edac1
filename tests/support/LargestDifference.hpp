#pragma once

// How far apart two pictures are.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace norvalle {

// A colour channel apart by more than this is a pixel drawn otherwise. Less is the
// antialiasing of one glyph outline at one place, which the font engine may shade a few
// levels apart once its glyph cache was filled at other sizes; a text in another size or
// place moves whole outlines, at full contrast.
constexpr int glyphShadingTolerance = 32;

// The largest difference of one channel (alpha included) between two pictures of one size.
inline int largestDifference(const QImage& one, const QImage& other) {
    int largest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest =
                std::max({largest, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                          std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return largest;
}

} // namespace norvalle
