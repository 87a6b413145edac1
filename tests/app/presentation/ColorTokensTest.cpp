/*
 * Pins the colour tokens: exact components for a few, the pairs that must stay equal, unique
 * names, and the lookup by key. A token holds one colour for light and one for dark, and in()
 * picks between them. Categories store a palette key as text, so the lookup tests also settle what
 * a key that matches nothing gives.
 */
#include "app/presentation/ColorTokens.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace norvalle {
namespace {

TEST(ColorTokens, ResolveTheirExactValuesPerScheme) {
    EXPECT_EQ(ColorTokens::petrol.in(ColorScheme::light), (SRGB{0.1059, 0.4, 0.4392}));
    EXPECT_EQ(ColorTokens::petrol.in(ColorScheme::dark), (SRGB{0.3412, 0.6706, 0.7098}));
    EXPECT_EQ(ColorTokens::paletteOlive.in(ColorScheme::dark), (SRGB{0.7765, 0.7608, 0.4235}));
    for (const ColorToken& same :
         {ColorTokens::onAccentFill, ColorTokens::onCoral, ColorTokens::toastAccent}) {
        EXPECT_EQ(same.light, same.dark) << same.name;
    }
    EXPECT_EQ(ColorTokens::onColor.light, ColorTokens::canvas.light);
    EXPECT_EQ(ColorTokens::onColor.dark, ColorTokens::canvas.dark);
    EXPECT_EQ(ColorTokens::accentFill.light, ColorTokens::petrol.light);
    // The accent fill shares petrol's colour in the light scheme only, so one cannot stand in for
    // the other.
    EXPECT_NE(ColorTokens::accentFill.dark, ColorTokens::petrol.dark);
}

TEST(ColorTokens, HaveOneNameEachAndComponentsWithinRange) {
    // One set serves both lists, so a name used in each of them fails as well.
    std::set<std::string_view> names;
    auto check = [&](const ColorToken& token) {
        EXPECT_TRUE(names.insert(token.name).second) << token.name;
        for (const SRGB& value : {token.light, token.dark}) {
            for (double component : {value.red, value.green, value.blue}) {
                EXPECT_GE(component, 0) << token.name;
                EXPECT_LE(component, 1) << token.name;
            }
        }
    };
    for (const ColorToken& token : ColorTokens::named) {
        check(token);
    }
    for (const ColorToken& token : ColorTokens::palette) {
        check(token);
    }
    // Counts both lists together; adding or removing a token means changing this number.
    EXPECT_EQ(names.size(), 27u);
}

// "petrol" finds nothing although such a token exists, because it is outside the palette.
// paletteColor reports a miss, while categoryColor turns it into slate.
TEST(ColorTokens, FindPaletteColoursByTheirExactKeyOnly) {
    EXPECT_EQ(paletteColor("paletteIndigo"), ColorTokens::paletteIndigo);
    EXPECT_EQ(paletteColor("paletteTeal"), ColorTokens::paletteTeal);
    for (const char* key :
         {"paletteindigo", "PaletteIndigo", "paletteIndigo ", "palette.", "", "petrol", "paper"}) {
        EXPECT_EQ(paletteColor(key), std::nullopt) << '"' << key << '"';
    }
    EXPECT_EQ(categoryColor("paletteRose"), ColorTokens::paletteRose);
    EXPECT_EQ(categoryColor("neonPink"), ColorTokens::paletteSlate);
}

} // namespace
} // namespace norvalle
