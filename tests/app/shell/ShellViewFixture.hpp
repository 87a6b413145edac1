#pragma once

// The shell's views over a model whose book opens: the shipped symbols and fonts, the
// compiled tables in English or French, light or dark, at a text size; pictures go to
// the build folder.

#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/model/AppModelFixture.hpp"
#include "tests/app/shell/ShellApplication.hpp"
#include "tests/support/GalleryPicture.hpp"
#include "tests/support/TestTexts.hpp"

#include <QImage>
#include <QWidget>

namespace norvalle {

class ShellViewFixture : public AppModelFixture {
public:
    std::unique_ptr<Symbols> symbols;

    void SetUp() override {
        AppModelFixture::SetUp();
        testing::shellApplication();
        registerFonts(NORVALLE_RESOURCE_DIR);
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
        makeModel();
        ASSERT_FALSE(model->isBookUnavailable());
    }

    ViewEnvironment environment(ColorScheme scheme = ColorScheme::light,
                                TextSize size = TextSize::large,
                                const std::string& language = "en") const {
        return {&textsIn(language), nullptr, symbols.get(),
                std::make_shared<Look>(scheme, TypeScale::fromDesktop(size))};
    }

    // Draws the widget at its size (shown offscreen first, so layouts settle) into
    // shell-shots/<name>.png and gives the picture back.
    static QImage shoot(QWidget& widget, const std::string& name) {
        widget.show();
        QCoreApplication::processEvents();
        const QImage image = galleryPicture(widget);
        saveGalleryPicture(image, NORVALLE_SHOT_DIR, name);
        return image;
    }
};

} // namespace norvalle
