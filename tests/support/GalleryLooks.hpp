#pragma once

// The looks a gallery test renders its pictures in: a colour scheme, a language and a
// text size, with the name its pictures and test names carry.

#include "app/presentation/ColorTokens.hpp"
#include "app/presentation/gui/TypeScale.hpp"
#include "tests/support/TestTexts.hpp"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace norvalle {

struct GalleryLook {
    ColorScheme scheme;
    std::string language;
    TextSize size;
    std::string name;
};

inline void PrintTo(const GalleryLook& look, std::ostream* out) {
    *out << look.name;
}

// Light and dark, in English and French, at the standard size and the third
// accessibility size, named "light-en-large" to "dark-en-accessibility3".
inline std::vector<GalleryLook> galleryLooks() {
    return {
        {ColorScheme::light, "en", TextSize::large, "light-en-large"},
        {ColorScheme::dark, "fr", TextSize::large, "dark-fr-large"},
        {ColorScheme::light, "fr", TextSize::accessibility3, "light-fr-accessibility3"},
        {ColorScheme::dark, "en", TextSize::accessibility3, "dark-en-accessibility3"},
    };
}

// The side panel's looks: the same schemes and languages, at the standard size and the
// second accessibility size, named "light-en" to "dark-en-accessibility".
inline std::vector<GalleryLook> pileGalleryLooks() {
    return {
        {ColorScheme::light, "en", TextSize::large, "light-en"},
        {ColorScheme::dark, "fr", TextSize::large, "dark-fr"},
        {ColorScheme::light, "fr", TextSize::accessibility2, "light-fr-accessibility"},
        {ColorScheme::dark, "en", TextSize::accessibility2, "dark-en-accessibility"},
    };
}

// Light and dark in English and French at the standard size, then light English and dark
// French at the third accessibility size, each named by `nameOf`.
inline std::vector<GalleryLook> sixGalleryLooks(std::string (*nameOf)(const GalleryLook&)) {
    std::vector<GalleryLook> looks{
        {ColorScheme::light, "en", TextSize::large, {}},
        {ColorScheme::dark, "en", TextSize::large, {}},
        {ColorScheme::light, "fr", TextSize::large, {}},
        {ColorScheme::dark, "fr", TextSize::large, {}},
        {ColorScheme::light, "en", TextSize::accessibility3, {}},
        {ColorScheme::dark, "fr", TextSize::accessibility3, {}},
    };
    for (GalleryLook& look : looks)
        look.name = nameOf(look);
    return looks;
}

// The test name of a look: "light-en-large" -> "light_en_large".
inline std::string underscoredName(const ::testing::TestParamInfo<GalleryLook>& info) {
    std::string name = info.param.name;
    std::ranges::replace(name, '-', '_');
    return name;
}

// The test name of a look: "light-en-large" -> "LightEnLarge".
inline std::string camelCasedName(const ::testing::TestParamInfo<GalleryLook>& info) {
    std::string name;
    bool upper = true;
    for (const char letter : info.param.name) {
        if (letter == '-') {
            upper = true;
            continue;
        }
        name +=
            upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
        upper = false;
    }
    return name;
}

} // namespace norvalle
