/*
 * Checks region names in French and English, and the fallback to the given text when no name is
 * known.
 */
#include "app/presentation/CountryName.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The code is matched in either case, so "gb" is found, but a fallback returns it as written: "xz"
// is not raised to "XZ". Numeric area codes such as 419 are named too.
TEST(CountryName, ARegionIsNamedInTheInterfaceLanguageElseByItsCode) {
    struct Case {
        const char* code;
        const char* french;
        const char* english;
    } cases[] = {
        {"DE", "Allemagne", "Germany"},
        {"FR", "France", "France"},
        {"gb", "Royaume-Uni", "United Kingdom"},
        {"419", "Amérique latine", "Latin America"},
        {"XZ", "XZ", "XZ"},
        {"xz", "xz", "xz"},
        {"Germany", "Germany", "Germany"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(countryName(c.code, DisplayLocale{"fr", "FR"}), c.french);
        EXPECT_EQ(countryName(c.code, DisplayLocale{"en", "US"}), c.english);
    }
    EXPECT_EQ(countryName("DE", DisplayLocale{"fr", "CA"}), "Allemagne")
        << "the language names it, whatever the region";
}

} // namespace
} // namespace norvalle
