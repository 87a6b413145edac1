// The About panel in light and dark, English and French, at two text sizes: pictures in
// shell-shots/, and its credits drawn centred line by line in the secondary colour, the
// product word linked.

#include "app/shell/AboutPanel.hpp"

#include "app/presentation/gui/ShellLook.hpp"
#include "tests/app/shell/ShellViewFixture.hpp"
#include "tests/support/DrawnContrast.hpp"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

// The inked pixel rows of a region, run by run: each line's leftmost and rightmost ink.
struct InkLine {
    int left;
    int right;
};

// A run goes on over a few blank rows, so that a link's underline stays with its line.
std::vector<InkLine> inkLines(const QImage& image, const QRect& region, const QColor& behind) {
    constexpr int blankRowsInALine = 8;
    std::vector<InkLine> lines;
    int blankRows = blankRowsInALine + 1;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        int left = region.right() + 1;
        int right = region.left() - 1;
        for (int x = region.left(); x <= region.right(); ++x)
            if (contrastRatio(image.pixelColor(x, y), behind) > 1.5) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < left) {
            ++blankRows;
            continue;
        }
        if (blankRows > blankRowsInALine)
            lines.push_back({left, right});
        lines.back().left = std::min(lines.back().left, left);
        lines.back().right = std::max(lines.back().right, right);
        blankRows = 0;
    }
    return lines;
}

// The colour `color` takes drawn over `behind`.
QColor over(const QColor& color, const QColor& behind) {
    const double alpha = color.alphaF();
    const auto mix = [alpha](int top, int under) {
        return static_cast<int>(std::lround(alpha * top + (1 - alpha) * under));
    };
    return QColor(mix(color.red(), behind.red()), mix(color.green(), behind.green()),
                  mix(color.blue(), behind.blue()));
}

int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

class AboutPanelTest : public ShellViewFixture {};

TEST_F(AboutPanelTest, TheCreditsAreCentredInTheSecondaryColourWithTheProductWordLinked) {
    const struct {
        ColorScheme scheme;
        const char* language;
        TextSize size;
        const char* name;
    } looks[] = {
        {ColorScheme::light, "en", TextSize::large, "about-light-en"},
        {ColorScheme::dark, "fr", TextSize::large, "about-dark-fr"},
        {ColorScheme::light, "fr", TextSize::accessibility3, "about-light-fr-accessibility3"},
        {ColorScheme::dark, "en", TextSize::accessibility3, "about-dark-en-accessibility3"},
    };
    for (const auto& look : looks) {
        const ViewEnvironment env = environment(look.scheme, look.size, look.language);
        AboutPanel about(env, NORVALLE_RESOURCE_DIR, "1.0", nullptr);
        const QImage image = shoot(about, look.name);
        QLabel& credits = *about.credits();
        EXPECT_TRUE(credits.text().contains("href=\"https://www.lanternsmith.example/"))
            << look.name;

        // The picture is drawn at twice the size.
        const QRect area(credits.mapTo(&about, QPoint(0, 0)) * 2, credits.size() * 2);
        const QColor behind = mostCommonColor(image, area);
        const std::vector<InkLine> lines = inkLines(image, area, behind);
        ASSERT_FALSE(lines.empty()) << look.name;
        for (const InkLine& line : lines)
            EXPECT_LE(std::abs((line.left - area.left()) - (area.right() - line.right)), 10)
                << look.name << ": a line from " << line.left << " to " << line.right << " in "
                << area.left() << " to " << area.right();

        // The words are grey, the link is the accent: the strongest grey is the
        // secondary colour drawn over the panel.
        QColor darkestGrey = behind;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                const int chroma = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                   std::min({pixel.red(), pixel.green(), pixel.blue()});
                if (chroma <= 12 &&
                    contrastRatio(pixel, behind) > contrastRatio(darkestGrey, behind))
                    darkestGrey = pixel;
            }
        EXPECT_LE(distance(darkestGrey, over(secondaryTextColor(env), behind)), 6)
            << look.name << ": " << darkestGrey.name().toStdString();
    }
}

// Run from its build folder, the program finds no icon in the icon theme: the panel
// draws the shipped one, as the sidebar does.
TEST_F(AboutPanelTest, WithoutAThemeIconThePanelDrawsTheShippedIcon) {
    const QIcon themes = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    AboutPanel about(environment(), NORVALLE_RESOURCE_DIR, "1.0", nullptr);
    const QImage image = shoot(about, "about-shipped-icon");
    QApplication::setWindowIcon(themes);

    const QLabel& icon = *about.icon();
    ASSERT_FALSE(icon.pixmap().isNull());
    EXPECT_EQ(icon.pixmap().deviceIndependentSize().toSize(), QSize(64, 64));
    // Drawn at twice the size: most of the icon's square is inked, not the panel.
    const QRect area(icon.mapTo(&about, QPoint((icon.width() - 64) / 2, 0)) * 2, QSize(128, 128));
    const QColor behind = image.pixelColor(4, 4);
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += contrastRatio(image.pixelColor(x, y), behind) > 1.5;
    EXPECT_GT(inked, area.width() * area.height() / 3);
}

} // namespace
} // namespace norvalle
