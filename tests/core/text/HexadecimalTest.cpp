/*
 * Checks that lowercaseHex writes two digits a byte, for strings and for ranges of unsigned bytes
 * alike.
 */
#include "core/text/Hexadecimal.hpp"

#include <array>
#include <gtest/gtest.h>

namespace norvalle::text {
namespace {

TEST(Hexadecimal, TwoLowerCaseDigitsAByteHighHalfFirst) {
    struct Case {
        // A std::string holds the zero byte of the second row, which a plain literal would end at.
        std::string bytes;
        std::string hex;
    } cases[] = {
        {"", ""},       {std::string(1, '\0'), "00"}, {"\x0A\xFF", "0aff"}, {"\x10\x01", "1001"},
        {"Az", "417a"}, {"\xC3\xA9", "c3a9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowercaseHex(c.bytes), c.hex) << c.hex;
    }
    const std::array<unsigned char, 4> raw{0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(lowercaseHex(raw), "deadbeef");
    EXPECT_EQ(lowercaseHex(std::span(raw).first(2)), "dead");
}

} // namespace
} // namespace norvalle::text
