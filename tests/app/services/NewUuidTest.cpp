#include "app/services/NewUuid.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// 8-4-4-4-12 upper-case hexadecimal digits, version 4, RFC 4122 variant.
bool isUpperCaseVersion4(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return text[14] == '4' && std::string_view("89AB").find(text[19]) != std::string_view::npos;
}

TEST(NewUuid, UpperCaseVersion4WithoutBracesAndFreshEachTime) {
    const std::string first = newUuid();
    const std::string second = newUuid();
    EXPECT_TRUE(isUpperCaseVersion4(first)) << first;
    EXPECT_TRUE(isUpperCaseVersion4(second)) << second;
    EXPECT_NE(first, second);
}

} // namespace
} // namespace norvalle
