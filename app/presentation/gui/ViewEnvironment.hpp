#pragma once

#include "app/presentation/CategoryStyles.hpp"
#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/gui/Look.hpp"
#include "app/presentation/gui/TypeScale.hpp"

#include <QColor>
#include <memory>
#include <string_view>

// What every drawn view reads besides its own data: the texts of the interface
// language, the category styles, the symbols, light or dark, and the text size.
namespace norvalle {

class Symbols;

// The services are borrowed and must outlive the views that hold the environment. The
// look is shared by every copy: a view reads the scheme and the type scale through it when
// it paints, or follows its `changed` signal (LookFollowing.hpp).
struct ViewEnvironment {
    const LocaleTexts* texts = nullptr;
    const CategoryStyles* styles = nullptr;
    const Symbols* symbols = nullptr;
    std::shared_ptr<Look> look = std::make_shared<Look>();
    // The largest text size these views are drawn at, whatever the look's.
    TextSize largestSize = TextSize::accessibility5;

    ColorScheme scheme() const { return look->scheme(); }
    // The look's type scale, at most at the largest size.
    TypeScale type() const { return look->type().atMost(largestSize); }
    const Phrases& phrases() const { return texts->phrases(); }
    // The key's localised text as a QString.
    QString text(std::string_view key) const;
    // The token in the current scheme at the given opacity.
    QColor color(const ColorToken& token, double opacity = 1.0) const;
    // A category's colour: the palette colour its style names, paletteSlate when none.
    QColor categoryColor(std::string_view categoryId) const;
};

// The token's value in a scheme as a Qt colour.
QColor tokenColor(const ColorToken& token, ColorScheme scheme, double opacity = 1.0);

} // namespace norvalle
