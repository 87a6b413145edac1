#include "core/text/Utf8Validation.hpp"

#include <gtest/gtest.h>

namespace norvalle::text {
namespace {

TEST(Utf8ValidationTest, AcceptsWellFormedAndRefusesTheRest) {
    const std::pair<std::string, bool> cases[] = {
        {"plain ascii text longer than eight", true},
        {"\u00e9\u4e2d\U0001F600", true},
        {"\xc3\x28", false},         // bad continuation
        {"\xc0\xaf", false},         // overlong
        {"\xe0\x80\xaf", false},     // overlong three-byte form
        {"\xed\xa0\x80", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // above U+10FFFF
        {"abcdefgh\xe2\x82", false}, // cut at the end
        {"\x80", false},
    };
    for (const auto& [bytes, valid] : cases) {
        EXPECT_EQ(isValidUtf8(bytes), valid) << bytes;
    }
}

} // namespace
} // namespace norvalle::text
