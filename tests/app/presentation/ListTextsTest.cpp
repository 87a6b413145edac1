/*
 * Checks that names are joined with the separators and the "and" of the given locale: an empty
 * list gives an empty text, one name stands alone, and a comma precedes the last "and" in US
 * English but not in French.
 */
#include "app/presentation/ListTexts.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ListTexts, ATextListIsWrittenAsTheLocaleWritesIt) {
    const DisplayLocale english{"en", "US"};
    const DisplayLocale french{"fr", "FR"};
    EXPECT_EQ(localizedList(english, {}), "");
    EXPECT_EQ(localizedList(english, {"Ana"}), "Ana");
    EXPECT_EQ(localizedList(english, {"Ana", "Bea"}), "Ana and Bea");
    EXPECT_EQ(localizedList(english, {"Ana", "Bea", "Roy"}), "Ana, Bea, and Roy");
    EXPECT_EQ(localizedList(french, {"Ana", "Bea", "Roy"}), "Ana, Bea et Roy");
    EXPECT_EQ(localizedList(french, {"Léa & Co", "<b>Roy</b>"}), "Léa & Co et <b>Roy</b>")
        << "other people's names go in as they stand";
}

} // namespace
} // namespace norvalle
