#pragma once

// The compiled translation tables the tests read their texts from, in English and French.

#include "app/presentation/LocaleTexts.hpp"

#include <string>

namespace norvalle {

inline const LocaleTexts& englishTexts() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    return texts;
}

inline const LocaleTexts& frenchTexts() {
    static const LocaleTexts texts(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    return texts;
}

// French for "fr", English for any other language.
inline const LocaleTexts& textsIn(const std::string& language) {
    return language == "fr" ? frenchTexts() : englishTexts();
}

} // namespace norvalle
