#include "app/presentation/gui/TypeScale.hpp"

#include <QGuiApplication>

namespace norvalle {
namespace {

// The body size of each text size relative to `large`: the steps of the common
// dynamic-type table (14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53 over 17).
constexpr std::array<double, 12> sizeFactors{14.0 / 17, 15.0 / 17, 16.0 / 17, 1.0,
                                             19.0 / 17, 21.0 / 17, 23.0 / 17, 28.0 / 17,
                                             33.0 / 17, 40.0 / 17, 47.0 / 17, 53.0 / 17};

// Each style relative to the body, from the desktop table of a 13-point body (large
// title 26, title 22, 17, 15, headline 13, body 13, callout 12, subheadline 11,
// footnote 10, caption 10, caption2 10): the captions keep a step apart here so that
// they stay readable.
constexpr std::array<double, 11> styleFactors{26.0 / 13, 22.0 / 13, 17.0 / 13, 15.0 / 13,
                                              1.0,       1.0,       12.0 / 13, 11.0 / 13,
                                              10.5 / 13, 10.5 / 13, 10.0 / 13};

double basePointSize(const QFont& font) {
    if (font.pointSizeF() > 0) {
        return font.pointSizeF();
    }
    // A font sized in pixels: points at the 96-dpi reference.
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 10.0;
}

} // namespace

std::optional<TextSize> textSizeFromName(std::string_view name) {
    for (std::size_t index = 0; index < textSizeNames.size(); ++index) {
        if (textSizeNames[index] == name) {
            return static_cast<TextSize>(index);
        }
    }
    return std::nullopt;
}

TypeScale::TypeScale(QFont base, TextSize size) : base_(std::move(base)), size_(size) {}

TypeScale TypeScale::fromDesktop(TextSize size) {
    return {QGuiApplication::font(), size};
}

double TypeScale::sizeFactor(TextSize size) {
    return sizeFactors[static_cast<std::size_t>(size)];
}

double TypeScale::pointSize(TextStyle style) const {
    return basePointSize(base_) * styleFactors[static_cast<std::size_t>(style)] * sizeFactor(size_);
}

QFont TypeScale::font(TextStyle style, std::optional<QFont::Weight> weight) const {
    QFont font = base_;
    font.setPointSizeF(pointSize(style));
    font.setWeight(weight.value_or(style == TextStyle::headline ? QFont::DemiBold : QFont::Normal));
    return font;
}

double TypeScale::scaled(double length) const {
    return length * sizeFactor(size_);
}

} // namespace norvalle
