/*
 * Looks colours up by exact name in a linear scan of the palette, with slate as the fallback for
 * categories.
 */
#include "app/presentation/ColorTokens.hpp"

namespace norvalle {

std::optional<ColorToken> paletteColor(std::string_view key) {
    for (const ColorToken& token : ColorTokens::palette) {
        if (token.name == key) {
            return token;
        }
    }
    return std::nullopt;
}

ColorToken categoryColor(std::string_view key) {
    return paletteColor(key).value_or(ColorTokens::paletteSlate);
}

} // namespace norvalle
