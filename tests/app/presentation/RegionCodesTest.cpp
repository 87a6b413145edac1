/*
 * Checks the list of two-letter region codes, which is sorted by the regions' names in the display
 * language and leaves out the codes the caller excludes.
 */
#include "app/presentation/RegionCodes.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(RegionCodesByName, EveryTwoLetterRegionButTheExcludedSortedByLocalName) {
    const std::vector<std::string> codes = regionCodesByName({"FR"}, DisplayLocale{"fr", "FR"});
    // Gives a code's position, or the size of the list when the code is absent; a result equal to
    // codes.size() therefore means "not listed".
    const auto at = [&](const char* code) {
        return std::find(codes.begin(), codes.end(), code) - codes.begin();
    };
    EXPECT_GT(codes.size(), 200u);
    EXPECT_EQ(at("FR"), static_cast<long>(codes.size())) << "excluded";
    EXPECT_EQ(at("ZZ"), static_cast<long>(codes.size()));
    EXPECT_LT(at("DE"), at("AD")) << "Allemagne before Andorre";
    EXPECT_LT(at("EG"), at("ES")) << "Égypte before Espagne: accents collate, not bytes";
    for (const std::string& code : codes)
        EXPECT_EQ(code.size(), 2u) << code;
}

} // namespace
} // namespace norvalle
