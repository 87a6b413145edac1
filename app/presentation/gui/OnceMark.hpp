#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QImage>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

// The small pill that follows the title of a thing that does not come back: a capsule in
// the category's colour holding the short word of "rhythm.onceShort". Titles place a
// pre-drawn picture of it in their text layout; each picture is kept per look.
namespace norvalle {

// Everything that changes the picture's pixels.
struct OnceMarkKey {
    std::string category;
    QRgb color = 0;
    bool onBand = false;
    ColorScheme scheme = ColorScheme::light;
    TextSize textSize = TextSize::large;
    // Of the pill's font, so that a changed base font draws anew.
    double pointSize = 0;
    QString family;
    double devicePixelRatio = 1;
    QString word;

    bool operator==(const OnceMarkKey&) const = default;
};

// One drawn pill: the picture (with its device pixel ratio set), and how far its bottom
// reaches below the text's baseline so that the pill's word sits on that baseline.
struct DrawnOnceMark {
    QImage image;
    double belowBaseline = 0;

    // The size in points.
    QSizeF size() const { return image.deviceIndependentSize(); }
};

namespace OnceMark {

// The pill's padding in points.
inline constexpr double horizontalPadding = 6;
inline constexpr double verticalPadding = 1;

// The pill's font: caption2, bold, at the environment's text size.
QFont font(const TypeScale& type);

// The key of a category's pill in the environment at a device pixel ratio.
OnceMarkKey key(const ViewEnvironment& environment, const std::string& category, bool onBand,
                double devicePixelRatio);

// The kept picture of the key, drawing and keeping it on the first use; none when the
// picture cannot be made (nothing is kept, so the next use tries again).
std::optional<DrawnOnceMark> drawn(const OnceMarkKey& key, const TypeScale& type);

// Draws the pill into a painter: the word in onColor on the category colour, or the
// colours swapped on a band. `word` and `font` as the key's.
void paint(QPainter& painter, const QRectF& pill, const QString& word, const QFont& font,
           const QColor& category, const QColor& onColor, bool onBand);

// The width in points the pill takes at the environment's text size: the word measured
// in the pill's font plus the padding, so that lanes reserve enough room at every size.
double width(const ViewEnvironment& environment);

// How many pictures are kept.
std::size_t keptCount();

} // namespace OnceMark
} // namespace norvalle
