#pragma once

// The widget environment of the presentation tests: the shipped categories and symbols,
// the compiled tables in English or French, light or dark, at a text size.

#include "app/presentation/gui/Fonts.hpp"
#include "app/presentation/gui/Symbols.hpp"
#include "app/presentation/gui/ViewEnvironment.hpp"
#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/TestTexts.hpp"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace norvalle::testing {

class GuiFixture : public ::testing::Test {
public:
    std::unique_ptr<CategoryStyles> styles;
    std::unique_ptr<Symbols> symbols;

    void SetUp() override {
        application();
        styles = std::make_unique<CategoryStyles>(
            loadOriginalCategories(std::filesystem::path(NORVALLE_RESOURCE_DIR) /
                                   "categories.json"),
            textsIn("en").phrases());
        symbols = std::make_unique<Symbols>(NORVALLE_RESOURCE_DIR);
    }

    ViewEnvironment environment(ColorScheme scheme = ColorScheme::light,
                                TextSize size = TextSize::large,
                                const std::string& language = "en") const {
        return {&textsIn(language), styles.get(), symbols.get(),
                std::make_shared<Look>(scheme, TypeScale::fromDesktop(size))};
    }

    // The widget drawn on a background colour at its size (or the given one).
    static QImage render(QWidget& widget, QColor background = Qt::white, double ratio = 1,
                         QSize size = {}) {
        if (size.isValid()) {
            widget.resize(size);
        } else {
            widget.adjustSize();
        }
        QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(background);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

// How far two colours lie apart, channel by channel at most.
inline int colorDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

} // namespace norvalle::testing
