/*
 * Runs each text through three trims that differ in what they remove, then tries the loop
 * trimmedWhere with a set of its own. Two trims work on Unicode characters and replace ill-formed
 * bytes on the way; the ASCII one works on bytes and leaves them alone. All of them keep what lies
 * between the first and last unit outside the set.
 */
#include "core/text/Trimming.hpp"

#include "core/text/UnicodeText.hpp"

#include <gtest/gtest.h>

namespace norvalle::text {
namespace {

// One row a text; each column the result of one trim.
TEST(Trimming, EachTrimRemovesItsOwnSetAtBothEnds) {
    struct Case {
        const char* name;
        std::string text;
        std::string withNewlines;    // trimmedWhitespaceAndNewlines
        // Line breaks end this trim: " \n a \n " loses its outer blanks only and keeps "\n a \n".
        std::string withoutNewlines; // trimmedWhitespace
        std::string ascii;           // trimmedAsciiSpace
    } cases[] = {
        {"empty", "", "", "", ""},
        {"only spaces", " \t ", "", "", ""},
        {"inner space kept", " a b\t", "a b", "a b", "a b"},
        {"line breaks at the ends", "\r\na\n", "a", "\r\na\n", "a"},
        {"line breaks inside blanks", " \n a \n ", "a", "\n a \n", "a"},
        {"no-break and ideographic spaces", "\u00A0a\u3000", "a", "a", "\u00A0a\u3000"},
        {"Unicode line and paragraph separators", "\u2028a\u2029", "a", "\u2028a\u2029",
         "\u2028a\u2029"},
        {"next line and vertical tab", "\u0085a\v", "a", "\u0085a\v", "\u0085a\v"},
        {"ill-formed bytes become U+FFFD, except byte-wise", " \xFF ", "\xEF\xBF\xBD",
         "\xEF\xBF\xBD", "\xFF"},
        {"nothing to trim", "Anna", "Anna", "Anna", "Anna"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmedWhitespaceAndNewlines(c.text), c.withNewlines) << c.name;
        EXPECT_EQ(trimmedWhitespace(c.text), c.withoutNewlines) << c.name;
        EXPECT_EQ(trimmedAsciiSpace(c.text), c.ascii) << c.name;
    }
}

TEST(Trimming, TheSharedLoopTakesAnyUnitsAndSet) {
    // Being evaluated at compile time, this also holds trimmedAsciiSpace to staying constexpr.
    static_assert(trimmedAsciiSpace("  x ") == "x");
    const auto isZero = [](char32_t unit) { return unit == U'0'; };
    // The zero between a and b stays, since trimming stops at the first unit outside the set from
    // either end.
    EXPECT_EQ(trimmedWhere(std::u32string_view(U"00a0b00"), isZero), U"a0b");
    EXPECT_EQ(trimmedWhere(std::u32string_view(U"000"), isZero), U"");
}

} // namespace
} // namespace norvalle::text
