/*
 * Checks that registration adds the fonts of a resource folder to Qt's font database and passes
 * over a file that is missing or unsuitable. The stages run in a fixed order, since each relies on
 * what the earlier ones left registered in the process.
 */
#include "app/presentation/gui/Fonts.hpp"

#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/HostileFile.hpp"
#include "tests/support/TempFolder.hpp"

#include <QFontDatabase>
#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

const std::filesystem::path shippedResources = NORVALLE_RESOURCE_DIR;

// One test: registration lasts for the whole process.
TEST(Fonts, RegisterEachShippedFamilyOnceAndSkipAMissingOrHostileFile) {
    application();
    // The checks below read Caveat's absence as a file passed over, which only holds if the
    // machine does not have the family already.
    ASSERT_FALSE(QFontDatabase::families().contains("Caveat"));

    TempFolder withoutCaveat;
    std::filesystem::create_directories(withoutCaveat.path() / "fonts");
    std::filesystem::copy_file(shippedResources / "fonts" / "BricolageGrotesque.ttf",
                               withoutCaveat.path() / "fonts" / "BricolageGrotesque.ttf");
    registerFonts(withoutCaveat.path());
    EXPECT_TRUE(QFontDatabase::families().contains("Bricolage Grotesque"));
    EXPECT_FALSE(QFontDatabase::families().contains("Caveat"));
    for (HostileFile kind : everyHostileFile) {
        placeHostileFile(kind, withoutCaveat.path() / "fonts" / "Caveat.ttf");
        registerFonts(withoutCaveat.path());
        EXPECT_FALSE(QFontDatabase::families().contains("Caveat"));
    }

    // Bricolage Grotesque is registered by now from the copied folder, while Caveat is still new;
    // the second call then meets both families already present.
    registerFonts(shippedResources);
    registerFonts(shippedResources);
    EXPECT_TRUE(QFontDatabase::families().contains("Caveat"));
    EXPECT_EQ(QFontDatabase::families().count("Bricolage Grotesque"), 1);
}

} // namespace
} // namespace norvalle::testing
