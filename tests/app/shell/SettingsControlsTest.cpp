// Check boxes and fields as the application's style draws them, read off the drawn
// pixels: the profile settings' check box grows with the text size, and the edges of
// boxes and empty fields stand out from the panel by at least 3:1 in both looks.
// Pictures of the tab (light and dark, English and French, at 1.0 and 2.0) and of the
// fields, in shell-shots/.

#include "app/presentation/gui/LookStyle.hpp"
#include "app/presentation/gui/ShellLook.hpp"
#include "app/shell/ProfileSettingsTab.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/DrawnContrast.hpp"
#include "tests/support/GalleryPicture.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The picture's pictureScale: gallery pictures are drawn at twice the size.
constexpr int pictureScale = 2;

bool standsOut(const QImage& image, int x, int y, const QColor& panel) {
    return contrastRatio(image.pixelColor(x, y), panel) > 1.05;
}

// The box a check box draws: the first run of columns from its left that hold a pixel
// standing out from the panel, and the rows those columns hold such pixels in.
QRect drawnBox(const QImage& image, const QRect& area, const QColor& panel) {
    int left = -1;
    int right = -1;
    int top = area.bottom();
    int bottom = area.top();
    for (int x = area.left(); x <= area.right(); ++x) {
        bool column = false;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (standsOut(image, x, y, panel)) {
                column = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (column && left < 0)
            left = x;
        if (!column && left >= 0)
            break;
        if (column)
            right = x;
    }
    return left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The pixel of the region's outer ring, `width` pixels wide, that stands out most from
// `behind`: a field's edge, away from its text.
QColor strongestOnRing(const QImage& image, const QRect& region, int width, const QColor& behind) {
    const QRect inner = region.adjusted(width, width, -width, -width);
    QColor strongest = behind;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            if (inner.contains(x, y))
                continue;
            const QColor pixel = image.pixelColor(x, y);
            if (contrastRatio(pixel, behind) > contrastRatio(strongest, behind))
                strongest = pixel;
        }
    return strongest;
}

class SettingsControlsTest : public ShellViewFixture {
protected:
    void SetUp() override {
        ShellViewFixture::SetUp();
        const QStyle* usual = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(usual))
            usual = proxy->baseStyle();
        usualStyle_ = usual->name();
    }
    void TearDown() override {
        QApplication::setStyle(QStyleFactory::create(usualStyle_));
        ShellViewFixture::TearDown();
    }

    // The box of the profile tab's "car" check box, unticked, as the program's style draws
    // it; the tab is saved as a picture.
    QRect drawnTabBox(ColorScheme scheme, TextSize size, const std::string& language) {
        const ViewEnvironment env = environment(scheme, size, language);
        installLookStyle(env);
        // The settings window gives its tabs the look's colours.
        ProfileSettingsTab tab(*model, content, env);
        applyLook(tab, env);
        tab.resize(560, tab.sizeHint().height());
        QCheckBox& check = *tab.attributeSwitch("car");
        check.setChecked(false);
        const std::string name = std::string("settings-controls-") +
                                 (scheme == ColorScheme::dark ? "dark-" : "light-") + language +
                                 "-" + std::string(textSizeNames[std::size_t(size)]);
        const QImage image = shoot(tab, name);
        // The card the box sits on, which may be shaded apart from the window.
        const QColor card = mostCommonColor(image, galleryArea(*check.parentWidget(), tab));
        return drawnBox(image, galleryArea(check, tab), card);
    }

private:
    QString usualStyle_;
};

TEST_F(SettingsControlsTest, ACheckBoxsBoxGrowsWithTheTextSize) {
    for (const std::string language : {"en", "fr"})
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const std::string look = language + (scheme == ColorScheme::dark ? " dark" : " light");
            const QRect usual = drawnTabBox(scheme, TextSize::large, language);
            // The desktop's text scaling of 2.0 chooses this size.
            const QRect large = drawnTabBox(scheme, TextSize::accessibility2, language);
            ASSERT_FALSE(usual.isEmpty()) << look;
            EXPECT_NEAR(usual.width(), 14 * pictureScale, pictureScale)
                << look << ": as the style draws it";
            EXPECT_NEAR(usual.height(), usual.width(), pictureScale) << look;
            EXPECT_GE(large.width(), 1.8 * usual.width()) << look;
            EXPECT_GE(large.height(), 1.8 * usual.height()) << look;
        }
}

// A check box whose font stays as it is, as one outside the settings may, still takes the
// room its grown box needs when the text size changes while it is shown.
TEST_F(SettingsControlsTest, ABoxShownAsTheTextSizeChangesTakesItsNewSize) {
    const ViewEnvironment env = environment();
    installLookStyle(env);
    QWidget panel;
    applyLook(panel, env);
    auto* column = new QVBoxLayout(&panel);
    auto* check = new QCheckBox("Car", &panel);
    column->addWidget(check);
    column->addStretch();
    panel.resize(240, 120);
    const QColor behind = panel.palette().color(QPalette::Window);
    const QRect usual =
        drawnBox(shoot(panel, "settings-controls-live-before"), galleryArea(*check, panel), behind);
    env.look->setType(TypeScale::fromDesktop(TextSize::accessibility2));
    QCoreApplication::processEvents();
    const QRect grown =
        drawnBox(shoot(panel, "settings-controls-live-after"), galleryArea(*check, panel), behind);
    ASSERT_FALSE(usual.isEmpty());
    EXPECT_GE(grown.height(), 1.8 * usual.height()) << "drawn whole, not cut by its old size";
    EXPECT_GE(grown.width(), 1.8 * usual.width());
}

TEST_F(SettingsControlsTest, BoxesAndEmptyFieldsStandOutFromThePanelInBothLooks) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const std::string look = scheme == ColorScheme::dark ? "dark" : "light";
        const ViewEnvironment env = environment(scheme);
        installLookStyle(env);
        QWidget panel;
        applyLook(panel, env);
        auto* column = new QVBoxLayout(&panel);
        auto* check = new QCheckBox("Car", &panel);
        auto* radio = new QRadioButton("Once", &panel);
        auto* line = new QLineEdit(&panel);
        auto* combo = new QComboBox(&panel);
        combo->setEditable(true);
        auto* number = new QSpinBox(&panel);
        number->setSpecialValueText(" ");
        auto* date = new QDateEdit(&panel);
        for (QWidget* control :
             std::initializer_list<QWidget*>{check, radio, line, combo, number, date})
            column->addWidget(control);
        panel.resize(240, panel.sizeHint().height());
        const QImage image = shoot(panel, "settings-controls-fields-" + look);
        const QColor behind = panel.palette().color(QPalette::Window);
        const auto indicator = [&](QWidget& control) {
            return strongestAgainst(image, drawnBox(image, galleryArea(control, panel), behind),
                                    behind);
        };
        const auto edge = [&](QWidget& control) {
            return strongestOnRing(image, galleryArea(control, panel), 2 * pictureScale, behind);
        };
        const struct {
            const char* what;
            QColor edge;
        } cases[] = {
            {"an unticked check box", indicator(*check)},
            {"an unchosen radio button", indicator(*radio)},
            {"an empty line edit", edge(*line)},
            {"an empty editable combo box", edge(*combo)},
            {"a spin box", edge(*number)},
            {"a date field", edge(*date)},
        };
        for (const auto& c : cases)
            EXPECT_GE(contrastRatio(c.edge, behind), 3.0)
                << c.what << ", " << look << ": " << c.edge.name().toStdString() << " on "
                << behind.name().toStdString();
    }
}

} // namespace
} // namespace norvalle
