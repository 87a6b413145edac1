/*
 * Checks the identifiers that newUuid makes, through its default and both explicit letter cases.
 * Each way is called twice, both results are checked for form, and the two must differ.
 */
#include "app/services/NewUuid.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// 8-4-4-4-12 hexadecimal digits of the one case, version 4, RFC 4122 variant.
bool isVersion4(const std::string& text, UuidCase letters) {
    // Only one case's letters are listed, so a text in the other case or a mixed one fails.
    const std::string_view digits =
        letters == UuidCase::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        if (dash ? c != '-' : digits.find(c) == std::string_view::npos) {
            return false;
        }
    }
    const std::string_view variants = letters == UuidCase::upper ? "89AB" : "89ab";
    // Index 14 opens the third group and holds the version; index 19 opens the fourth, where the
    // variant's leading bits 10 leave 8 to B. The length check above keeps both in range.
    return text[14] == '4' && variants.find(text[19]) != std::string_view::npos;
}

TEST(NewUuid, Version4WithoutBracesInTheAskedCaseAndFreshEachTime) {
    struct Case {
        const char* name;
        std::string (*make)();
        UuidCase letters;
    };
    const Case cases[] = {
        {"default", [] { return newUuid(); }, UuidCase::upper},
        {"upper", [] { return newUuid(UuidCase::upper); }, UuidCase::upper},
        {"lower", [] { return newUuid(UuidCase::lower); }, UuidCase::lower},
    };
    for (const Case& c : cases) {
        const std::string first = c.make();
        const std::string second = c.make();
        EXPECT_TRUE(isVersion4(first, c.letters)) << c.name << ": " << first;
        EXPECT_TRUE(isVersion4(second, c.letters)) << c.name << ": " << second;
        EXPECT_NE(first, second) << c.name;
    }
}

} // namespace
} // namespace norvalle
