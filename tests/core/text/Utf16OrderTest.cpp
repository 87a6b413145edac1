#include "core/text/Utf16Order.hpp"

#include <gtest/gtest.h>
#include <string>

namespace norvalle {
namespace {

TEST(Utf16Order, ComparesCodeUnitsWithProperPrefixFirst) {
    const std::string privateUse = "\xEE\x80\x80";  // U+E000
    const std::string replacement = "\xEF\xBF\xBD"; // U+FFFD
    const std::string emoji = "\xF0\x9F\x98\x80";   // U+1F600, surrogates D83D DE00
    const std::string hangul = "\xED\x9F\xBB";      // U+D7FB, just below the surrogates
    struct Case {
        std::string a, b;
        bool precedes;
    } cases[] = {
        {"ab", "b", true},
        {"a", "ab", true},
        {"ab", "a", false},
        {"a", "a", false},
        {"", "", false},
        {"", "a", true},
        {"Z", "a", true},
        {"\xC3\xA9", "f", false}, // U+00E9 after ASCII
        {emoji, privateUse, true},
        {emoji, replacement, true},
        {replacement, emoji, false},
        {hangul, emoji, true},
        {"x" + emoji, "x" + privateUse + "a", true},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", true}, // same high surrogate, low decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16Precedes(c.a, c.b), c.precedes) << c.a << " vs " << c.b;
    }
}

} // namespace
} // namespace norvalle
