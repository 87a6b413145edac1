#include "core/text/TextHead.hpp"

#include <compare>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace norvalle {
namespace {

using namespace std::string_literals;

// A head never contradicts the byte order of its texts: unequal heads order
// them as the bytes do, equal heads stand for equal texts unless they are long.
TEST(TextHead, HeadsOrderTextsAsTheirBytesOrSayTheyCannot) {
    struct Case {
        const char* name;
        // The rows with zero bytes use the s suffix, which keeps them: "ab\0"s has three bytes and
        // must come after "ab", so padding with zeros alone could not tell the two apart.
        std::string a;
        std::string b;
        // False only where both texts exceed fifteen bytes and agree in the first fifteen.
        bool headsDecide;
    } cases[] = {
        {"empty and empty", "", "", true},
        {"empty before any text", "", "a", true},
        {"a prefix first", "Anna", "Annabel", true},
        {"a trailing zero byte after the shorter text", "ab", "ab\0"s, true},
        {"a zero byte before a letter", "a\0b"s, "ab", true},
        {"bytes unsigned: UTF-8 after ASCII", "\xC3\xA9", "z", true},
        {"decided in the eighth byte", "contact-1", "contact-2", true},
        {"decided in the fifteenth byte", "abcdefghijklmnA", "abcdefghijklmnB", true},
        {"fifteen bytes before sixteen with that start", "abcdefghijklmno", "abcdefghijklmnop",
         true},
        {"equal texts of fifteen bytes", "abcdefghijklmno", "abcdefghijklmno", true},
        {"long texts differing after fifteen bytes", "abcdefghijklmnoA", "abcdefghijklmnoB", false},
        {"equal long texts", "abcdefghijklmnopq", "abcdefghijklmnopq", false},
        {"long texts differing early", "Bxxxxxxxxxxxxxxxxx", "Axxxxxxxxxxxxxxxxxxx", true},
    };
    for (const Case& c : cases) {
        const TextHead a(c.a);
        const TextHead b(c.b);
        // string_view compares chars as unsigned bytes, so 0xC3 comes after "z" even where char is
        // signed.
        const int bytes = std::string_view(c.a).compare(c.b);
        const std::strong_ordering expected = bytes < 0   ? std::strong_ordering::less
                                              : bytes > 0 ? std::strong_ordering::greater
                                                          : std::strong_ordering::equal;
        if (c.headsDecide) {
            EXPECT_EQ(a <=> b, expected) << c.name;
            // Zero on the left turns the sign round: a negative result for a against b expects
            // greater for b against a.
            EXPECT_EQ(b <=> a, 0 <=> bytes) << c.name;
        } else {
            EXPECT_EQ(a, b) << c.name;
            EXPECT_TRUE(a.isLong()) << c.name;
        }
    }
}

TEST(TextHead, OnlyTextsOverFifteenBytesAreLong) {
    EXPECT_FALSE(TextHead("").isLong());
    EXPECT_FALSE(TextHead(std::string(15, 'x')).isLong());
    EXPECT_TRUE(TextHead(std::string(16, 'x')).isLong());
}

} // namespace
} // namespace norvalle
