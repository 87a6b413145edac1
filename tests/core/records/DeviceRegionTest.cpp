/*
 * Checks that a region code is trimmed and upper-cased when it consists of two ASCII letters, and
 * otherwise becomes no value.
 */
#include "core/records/DeviceRegion.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(DeviceRegionTest, NormalizesTwoLatinLetters) {
    // ZZ is refused in either case although it has the right shape, and é fails for not being an
    // ASCII letter.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {" de ", "DE"},
        {"fr", "FR"},
        {"\tgb\u2003", "GB"}, // tab and an em space are trimmed
        {"zz", std::nullopt},
        {"ZZ", std::nullopt},
        {"DEU", std::nullopt},
        {"D", std::nullopt},
        {"D1", std::nullopt},
        {"D-", std::nullopt},
        {"", std::nullopt},
        {"DE\n", std::nullopt}, // line breaks are not trimmed
        {"\u00e9s", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(DeviceRegion::normalize(input), expected) << input.value_or("<none>");
    }
}

} // namespace
} // namespace norvalle
