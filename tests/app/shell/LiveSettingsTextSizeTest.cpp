// The settings window, once opened, is kept while hidden: a live change of text size
// made meanwhile draws every tab of it, those never opened included, as a window made at
// the new size does, pixel for pixel, in French and English, light and dark. Pictures of
// both in shell-shots/.

#include "tests/app/shell/FilledProgramFixture.hpp"
#include "tests/app/shell/SettledAnimations.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class LiveSettingsTextSizeTest : public FilledProgramFixture,
                                 public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        language = GetParam().language;
        setUp();
        program->look().setScheme(GetParam().scheme);
        settle();
    }

    std::vector<QImage> settingsTabs(const std::string& name) {
        return shootSettingsTabs("live-settings-" + GetParam().name + "-", name);
    }
};

TEST_P(LiveSettingsTextSizeTest, EveryTabChangedLiveDrawsAsInAWindowMadeAtTheNewSize) {
    if (SettingsWindow* settings = openSettings())
        settings->close();
    settle();
    growDesktopText(2.0, false);
    const std::vector<QImage> live = settingsTabs("changed");

    program.reset();
    makeProgram([this] {
        program->look().setScheme(GetParam().scheme);
        growDesktopText(2.0, false);
    });
    const std::vector<QImage> fresh = settingsTabs("fresh");

    ASSERT_EQ(live.size(), fresh.size());
    for (std::size_t tab = 0; tab < live.size(); ++tab) {
        ASSERT_EQ(live[tab].size(), fresh[tab].size()) << "tab " << tab;
        EXPECT_LE(largestDifference(live[tab], fresh[tab]), glyphShadingTolerance) << "tab " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, LiveSettingsTextSizeTest,
                         ::testing::Values(GalleryLook{ColorScheme::dark, "en", {}, "dark-en"},
                                           GalleryLook{ColorScheme::light, "fr", {}, "light-fr"},
                                           GalleryLook{ColorScheme::dark, "fr", {}, "dark-fr"}),
                         underscoredName);

} // namespace
} // namespace norvalle
