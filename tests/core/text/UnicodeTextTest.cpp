/*
 * Checks the Unicode operations on UTF-8 strings: canonical equivalence and order, case mapping,
 * removal of marks, categories, trimming, conversions and splitting into characters. Most inputs
 * are written as byte escapes so that the exact spelling, composed or decomposed, is fixed.
 * Ill-formed input is expected to turn into U+FFFD instead of failing.
 */
#include "core/text/UnicodeText.hpp"

#include <gtest/gtest.h>

namespace norvalle::text {
namespace {

const std::string composedE = "\xC3\xA9";    // é as one scalar
const std::string decomposedE = "e\xCC\x81"; // e + combining acute

TEST(UnicodeText, CanonicalEquivalence) {
    EXPECT_TRUE(canonicallyEqual(composedE, decomposedE));
    // Equal texts must hash alike, or a hashed lookup would miss the other spelling.
    EXPECT_EQ(canonicalHash(composedE), canonicalHash(decomposedE));
    EXPECT_FALSE(canonicallyEqual("e", composedE));
    EXPECT_EQ(composed(decomposedE), composedE);
    EXPECT_EQ(decomposed(composedE), decomposedE);
    EXPECT_EQ(canonicalCompare("Caf" + composedE, "Caf" + decomposedE), 0);
}

TEST(UnicodeText, OrderIsScalarOrderOfComposedForms) {
    struct Case {
        std::string a, b;
        // Compared exactly, so canonicalCompare must return -1, 0 or 1 and not just a value of the
        // right sign.
        int order;
    } cases[] = {
        {"a", "b", -1},
        {"B", "a", -1},
        {"a", "aa", -1},
        {"", "a", -1},
        {"b", "a", 1},
        {"\xEF\xBF\xBD", "\xF0\x9F\x98\x80", -1}, // U+FFFD before U+1F600 (unlike UTF-16 order)
        {decomposedE, "f", 1},                    // é (U+00E9) after f once composed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canonicalCompare(c.a, c.b), c.order) << c.a << " vs " << c.b;
    }
}

TEST(UnicodeText, RootLocaleFullCaseMapping) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x9Fe" would
    // read the e as part of the number. ß becomes SS, so the result has more letters than the
    // input.
    EXPECT_EQ(uppercased("stra\xC3\x9F"
                         "e"),
              "STRASSE");
    EXPECT_EQ(lowercased("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(lowercased("I"), "i"); // no Turkish dotless i in the root locale
}

TEST(UnicodeText, DropsNonSpacingMarksAfterDecomposition) {
    EXPECT_EQ(withoutNonSpacingMarks("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                     "e"),
              "Creme brulee");
    // These characters carry no non-spacing marks and must come through the decomposition
    // unchanged.
    EXPECT_EQ(withoutNonSpacingMarks("\xE6\x9D\xB1\xE4\xBA\xAC"), "\xE6\x9D\xB1\xE4\xBA\xAC");
}

TEST(UnicodeText, GeneralCategories) {
    EXPECT_TRUE(isLetter(U'a'));
    EXPECT_TRUE(isLetter(U'\u6771'));
    EXPECT_FALSE(isLetter(U'3'));
    EXPECT_TRUE(isNumber(U'3'));
    EXPECT_TRUE(isNumber(U'\u0663')); // Arabic-Indic three
    EXPECT_TRUE(isNonSpacingMark(U'\u0301'));
    EXPECT_FALSE(isNonSpacingMark(U'e'));
}

TEST(UnicodeText, TrimsWhitespaceAndLineBreaks) {
    EXPECT_EQ(trimmedWhitespaceAndNewlines(" \t\n\u00A0Anna\u2028 \r\n"), "Anna");
    EXPECT_EQ(trimmedWhitespaceAndNewlines("a b"), "a b");
    EXPECT_EQ(trimmedWhitespaceAndNewlines(" \n "), "");
}

TEST(UnicodeText, ConversionsAndIllFormedInput) {
    const std::string smile = "\xF0\x9F\x98\x80";
    // A scalar above U+FFFF takes a surrogate pair in UTF-16, hence two units for one character.
    EXPECT_EQ(toUtf16(smile).size(), 2u);
    EXPECT_EQ(fromUtf16(toUtf16("a" + smile)), "a" + smile);
    EXPECT_EQ(toScalars("a" + smile), (std::u32string{U'a', U'\U0001F600'}));
    EXPECT_EQ(fromScalars(toScalars("\xFF")), "\xEF\xBF\xBD"); // stray byte becomes U+FFFD
}

TEST(UnicodeText, UserPerceivedCharacters) {
    using Characters = std::vector<std::string>;
    EXPECT_EQ(characters(""), Characters{});
    EXPECT_EQ(characters("ab"), (Characters{"a", "b"}));
    EXPECT_EQ(characters("e\u0301x"), (Characters{"e\u0301", "x"}));
    // Carriage return and line feed count as one character, so a split never separates them.
    EXPECT_EQ(characters("a\r\nb"), (Characters{"a", "\r\n", "b"}));
    // Two regional indicators together form one flag; the exclamation mark starts a new character.
    EXPECT_EQ(characters("\U0001F1EB\U0001F1F7!"), (Characters{"\U0001F1EB\U0001F1F7", "!"}));
}

} // namespace
} // namespace norvalle::text
