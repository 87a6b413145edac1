/*
 * Finds a width by a linear search among a few fonts, then by a hash lookup of the text; only a
 * miss builds font metrics and measures.
 */
#include "app/pile/TextWidths.hpp"

#include <QFontMetricsF>

namespace norvalle {
namespace {

constexpr std::size_t fontsKept = 8;
constexpr qsizetype textsKept = 20'000;

} // namespace

// The reference holds only until the next call, which may erase or add an element and so move the
// others.
TextWidths::InFont& TextWidths::widthsIn(const QFont& font) {
    for (InFont& known : fonts_) {
        if (known.font == font)
            return known;
    }
    if (fonts_.size() == fontsKept)
        fonts_.erase(fonts_.begin());
    return fonts_.emplace_back(InFont{font, {}});
}

double TextWidths::width(const QString& text, const QFont& font) {
    InFont& known = widthsIn(font);
    if (const auto found = known.widths.constFind(text); found != known.widths.cend())
        return *found;
    if (known.widths.size() >= textsKept)
        known.widths.clear();
    const double measured = QFontMetricsF(font).horizontalAdvance(text);
    known.widths.insert(text, measured);
    return measured;
}

} // namespace norvalle
