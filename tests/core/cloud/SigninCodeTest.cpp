/*
 * Covers the way of a sign-in code from typed text or an opened link to a Reading, and back out as
 * display text or a link. Typed text and the code inside a link must reach the same normalized
 * form, so both tables share one expected value.
 */
#include "core/cloud/SigninCode.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using SigninCode::Reading;

const Reading abcd = Reading::valid("ABCD2345");

// Separators are dropped and letters upper-cased before the symbols are counted, and exactly eight
// must remain. Sharp s with ABC234 is seven characters as typed but eight once it has become SS.
// The symbols 0, 1, I, L and O are refused, not mapped to a lookalike.
TEST(SigninCodeTest, NormalizesTypedCodes) {
    const std::pair<std::string, Reading> cases[] = {
        {"ABCD2345", abcd},
        {"abcd2345", abcd},
        {"ABCD-2345", abcd},
        {"abcd 2345", abcd},
        {"ABCD\u20132345", abcd},                     // en dash
        {"ABCD\u20142345", abcd},                     // em dash
        {"ABCD\u20112345", abcd},                     // non-breaking hyphen
        {" A B C D 2 3 4 5\n", abcd},                 // spaces between all symbols
        {"AB\u00a0CD\t23\r\n45", abcd},               // other white space and line breaks
        {"\u00dfABC234", Reading::valid("SSABC234")}, // sharp s upper-cases to two letters
        {"ABCD1345", Reading::invalid()},
        {"ABCD0345", Reading::invalid()},
        {"ABCDI345", Reading::invalid()},
        {"ABCDL345", Reading::invalid()},
        {"ABCDO345", Reading::invalid()},
        {"ABCD234", Reading::invalid()},   // 7 symbols
        {"ABCD23456", Reading::invalid()}, // 9 symbols
        {"ABCD_2345", Reading::invalid()}, // not a separator
        {"ABCD2345\u0301", Reading::invalid()},
        {"", Reading::invalid()},
    };
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(SigninCode::normalize(typed), expected) << typed;
    }
}

// Display does not validate: the hyphen follows the first four characters, or all of them when
// there are fewer. Characters are counted, not bytes; each accented letter here takes two bytes in
// UTF-8, so a byte count would put the hyphen after the second.
TEST(SigninCodeTest, DisplaysWithAHyphenAfterFourCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"ABCD2345", "ABCD-2345"},
        {"ABCD", "ABCD-"},
        {"AB", "AB-"},
        {"", "-"},
        {"ABCDEFGHJK", "ABCD-EFGHJK"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9\u00e9-\u00e9"},
    };
    for (const auto& [code, shown] : cases) {
        EXPECT_EQ(SigninCode::display(code), shown) << code;
    }
}

TEST(SigninCodeTest, LinkReadsBackToItsCode) {
    EXPECT_EQ(SigninCode::link("ABCD2345"), "norvalle://signin?code=ABCD2345");
    EXPECT_EQ(SigninCode::reading(SigninCode::link("ABCD2345")), abcd);
}

TEST(SigninCodeTest, ReadsOpenedLinks) {
    // Scheme and host ignore case but the item name does not. Names are unescaped before they are
    // compared, so co%64e counts as code.
    const std::pair<std::string, Reading> cases[] = {
        {"norvalle://signin?code=abcd2345", abcd},
        {"norvalle://signin?code=ABCD%202345", abcd}, // escaped space dropped
        {"norvalle://signin?code=ABCD-2345&from=mail", abcd},
        {"  norvalle://signin?code=ABCD2345\n", abcd},
        {"NORVALLE://SIGNIN?code=ABCD2345", abcd},
        {"norvalle://signin?from=mail&code=ABCD2345", abcd},
        {"norvalle://signin?co%64e=ABCD2345", abcd},
        {"norvalle://signin?CODE=ABCD2345", Reading::invalid()},
        {"norvalle://signin?code=ABCD&code=ABCD2345", Reading::invalid()}, // the first decides
        {"norvalle://signin?code=ABCD2345&code=ABCD", abcd},
        {"norvalle://signin?code", Reading::invalid()},
        {"norvalle://signin?code=", Reading::invalid()},
        {"norvalle://signin?", Reading::invalid()},
        {"norvalle://signin?from=mail", Reading::invalid()},
        {"norvalle://signin?code=ABCD+2345", Reading::invalid()}, // "+" is no space
        {"norvalle://signin?code=ABCD%2", Reading::invalid()},    // stray escape
        {"norvalle://signin?code=ABCD%zz2345", Reading::invalid()},
        {"norvalle://signin?code=ABCD 2345", Reading::invalid()},   // raw space
        {"norvalle://signin?code=ABCD%FF2345", Reading::invalid()}, // not UTF-8
        {"norvalle://signin?code=ABCD2345#x", Reading::invalid()},
        {"norvalle://signout?code=ABCD2345", Reading::notALink()},
        {"https://signin?code=ABCD2345", Reading::notALink()},
        {"norvalle://signin", Reading::notALink()},
        {"", Reading::notALink()},
        {"ABCD2345", Reading::notALink()},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(SigninCode::reading(url), expected) << url;
    }
}

} // namespace
} // namespace norvalle
