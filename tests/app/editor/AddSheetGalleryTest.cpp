// Renders the new-thing sheet (the picker with room for its suggestions and in a short
// sheet, a query that matches nothing, and a reading under way) light and dark, in
// French and English, at the standard and an accessibility size, as PNG files in the
// build folder's gallery/.

#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/editor/AddSheetFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A height with room for the suggestions' own scroll area.
int roomyHeight(TextSize size) {
    return isAccessibilitySize(size) ? 1400 : 900;
}

// Too short for the suggestions' own scroll area at any size.
constexpr int shortHeight = 560;
// Longer than a line edit's clear button takes to fade in (160 ms).
constexpr int clearButtonFade = 250;

class AddSheetGalleryTest : public AddSheetFixture,
                            public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        AddSheetFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        french = std::make_unique<LocaleTexts>(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
        frenchStyles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            french->phrases());
    }

    std::unique_ptr<AddSheet> lookSheet(AddSheetAssistant assistant,
                                        std::optional<int> height = std::nullopt) {
        const GalleryLook& look = GetParam();
        ViewEnvironment env = environment(look.size);
        env.look->setScheme(look.scheme);
        if (look.language == "fr") {
            env.texts = french.get();
            env.styles = frenchStyles.get();
        }
        auto made = std::make_unique<AddSheet>(
            *model, env,
            AddSheet::Parts{rules, NORVALLE_RESOURCE_DIR, clock, std::move(assistant), [] {}});
        QPalette palette = made->palette();
        const bool dark = look.scheme == ColorScheme::dark;
        const QColor text = dark ? QColor(0xf4, 0xec, 0xdc) : QColor(0x10, 0x29, 0x2d);
        palette.setColor(QPalette::Window, env.color(ColorTokens::paper));
        palette.setColor(QPalette::Base, dark ? QColor(0x14, 0x22, 0x24) : QColor(Qt::white));
        palette.setColor(QPalette::Button,
                         dark ? QColor(0x2b, 0x3b, 0x3e) : QColor(0xfa, 0xfa, 0xfa));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
        made->setPalette(palette);
        made->setAutoFillBackground(true);
        made->resize(AddSheet::sheetWidth, height.value_or(roomyHeight(look.size)));
        made->show();
        settle(30);
        return made;
    }

    void save(QWidget& widget, const std::string& face) {
        ASSERT_TRUE(saveGalleryPicture(galleryPicture(widget), NORVALLE_GALLERY_DIR,
                                       "add-sheet-" + face + "-" + GetParam().name));
    }

    std::unique_ptr<LocaleTexts> french;
    std::unique_ptr<CategoryStyles> frenchStyles;
};

TEST_P(AddSheetGalleryTest, RendersThePickerTallAndShortANoMatchAndAReading) {
    auto picker = lookSheet(noAssistant());
    EXPECT_FALSE(picker->tiles().empty());
    EXPECT_EQ(picker->width(), AddSheet::widthFor(environment(GetParam().size).type(),
                                                  picker->screen()->availableGeometry().width()));
    EXPECT_FALSE(picker->scrollsWhole());
    save(*picker, "picker");

    auto shortSheet = lookSheet(noAssistant(), shortHeight);
    EXPECT_TRUE(shortSheet->scrollsWhole());
    save(*shortSheet, "picker-short");

    picker->searchField()->setText("zzqxv.");
    // Past the field's clear button fading in with the text, so that the picture holds
    // the button whole rather than a moment of its fade.
    settle(clearButtonFade);
    EXPECT_TRUE(picker->noMatchLine()->isVisible());
    save(*picker, "no-match");

    endpoint.setFallback({200, "{}", 3s});
    auto reading = lookSheet(assistant());
    reading->searchField()->setText("Take the cat to the vet every year");
    reading->submit();
    settle(clearButtonFade);
    EXPECT_TRUE(reading->readingIndicator()->isVisible());
    save(*reading, "reading");
}

INSTANTIATE_TEST_SUITE_P(Looks, AddSheetGalleryTest, ::testing::ValuesIn(galleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
