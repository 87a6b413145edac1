// Renders the types sheet (managing the types, adding one, and the swatch's palette
// menu) light and dark, in French and English, at the standard and an accessibility
// size, as PNG files in the build folder's gallery/, and checks a few telling pixels.

#include "app/editor/PaletteButton.hpp"
#include "app/editor/TypesSheet.hpp"
#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/editor/ThingFormFixture.hpp"
#include "tests/support/GalleryLooks.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class TypesSheetGalleryTest : public ThingFormFixture,
                              public ::testing::WithParamInterface<GalleryLook> {
protected:
    void SetUp() override {
        ThingFormFixture::SetUp();
        registerFonts(NORVALLE_RESOURCE_DIR);
        french = std::make_unique<LocaleTexts>(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
        frenchStyles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            french->phrases());
        // A renamed own type, an own type without a name, and a recoloured built-in one.
        model->saveCategories(
            {Category{"category-garden", "Garden & yard", "paletteGreen", 40},
             Category{"category-blank", std::nullopt, "paletteOlive", 41},
             Category{styles->originals().front().id, std::nullopt, "palettePlum", 0}},
            {});
        for (CategoryStyles* kept : {styles.get(), frenchStyles.get()})
            kept->refresh(model->state().categories);
    }

    ViewEnvironment lookEnvironment() const {
        const GalleryLook& look = GetParam();
        ViewEnvironment env = environment(look.size);
        env.look->setScheme(look.scheme);
        if (look.language == "fr") {
            env.texts = french.get();
            env.styles = frenchStyles.get();
        }
        return env;
    }

    std::unique_ptr<TypesSheet> shown(TypesSheetMode mode) {
        auto sheet = std::make_unique<TypesSheet>(*model, lookEnvironment(), mode,
                                                  TypesSheet::Ends{[](const auto&) {}, [] {}});
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        // The new row's focus comes after a short wait.
        testing::waitUntil([&] { return mode == TypesSheetMode::manage || focusInSheet(*sheet); });
        QCoreApplication::processEvents();
        return sheet;
    }

    static bool focusInSheet(const TypesSheet& sheet) {
        return sheet.isAncestorOf(QApplication::focusWidget());
    }

    QImage save(QWidget& widget, const std::string& face) {
        const QImage image = galleryPicture(widget);
        EXPECT_TRUE(saveGalleryPicture(image, NORVALLE_GALLERY_DIR,
                                       "types-sheet-" + face + "-" + GetParam().name));
        return image;
    }

    std::unique_ptr<LocaleTexts> french;
    std::unique_ptr<CategoryStyles> frenchStyles;
};

TEST_P(TypesSheetGalleryTest, RendersManagingAddingAndThePaletteMenu) {
    const ViewEnvironment env = lookEnvironment();
    const auto managing = shown(TypesSheetMode::manage);
    const QImage image = save(*managing, "manage");
    // The first row's swatch, always in view, shows the built-in type's new colour.
    PaletteButton* first = managing->swatch(styles->originals().front().id);
    const QPoint centre = first->mapTo(managing.get(), first->rect().center());
    EXPECT_EQ(image.pixelColor(centre * 2).rgb(), env.color(ColorTokens::palettePlum).rgb());
    EXPECT_EQ(managing->nameField("category-garden")->text(), "Garden & yard");

    const auto adding = shown(TypesSheetMode::create);
    save(*adding, "new");

    QMenu* menu = first->menu();
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    save(*menu, "palette-menu");
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Looks, TypesSheetGalleryTest, ::testing::ValuesIn(galleryLooks()),
                         underscoredName);

} // namespace
} // namespace norvalle
