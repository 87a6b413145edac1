/*
 * Turns a desktop's font and optional text scaling into a font and one of the fixed text sizes.
 */
#include "app/presentation/gui/DesktopTypeScale.hpp"

#include <cmath>
#include <limits>

namespace norvalle {
namespace {

bool isUsableScaling(double scaling) {
    return std::isfinite(scaling) && scaling > 0;
}

} // namespace

TextSize textSizeForScaling(double scaling) {
    if (!isUsableScaling(scaling)) {
        return TextSize::large;
    }
    TextSize nearest = TextSize::large;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < textSizeNames.size(); ++index) {
        const auto size = static_cast<TextSize>(index);
        // The logarithm compares ratios: half and double are equally far from 1, where a plain
        // difference would give 0.5 and 1. On a tie the earlier size stays.
        const double distance = std::abs(std::log(scaling / TypeScale::sizeFactor(size)));
        if (distance < nearestDistance) {
            nearest = size;
            nearestDistance = distance;
        }
    }
    return nearest;
}

TypeScale desktopTypeScale(const QFont& font, std::optional<double> textScaling) {
    if (textScaling && isUsableScaling(*textScaling)) {
        return {font, textSizeForScaling(*textScaling)};
    }
    // The font's body size, read as the type scale reads it (a font sized in pixels too).
    const double points = TypeScale(font, TextSize::large).pointSize(TextStyle::body);
    // Back to 10 points so that the enlargement is not counted twice: a body of 15 points becomes
    // a 10-point font with a scaling of 1.5.
    QFont usual = font;
    usual.setPointSizeF(usualDesktopPointSize);
    return {usual, textSizeForScaling(points / usualDesktopPointSize)};
}

} // namespace norvalle
