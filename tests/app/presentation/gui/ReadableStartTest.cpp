// Fitting a title to a room no shorter than its readable start.
#include "app/presentation/gui/ReadableStart.hpp"

#include "app/presentation/gui/DesktopTypeScale.hpp"
#include "tests/app/presentation/gui/GuiFixture.hpp"

#include <QFontMetricsF>
#include <cmath>

namespace norvalle::testing {
namespace {

class ReadableStartTest : public GuiFixture {};

// Every room from the one the smallest font's readable start takes up to the whole title's
// holds the title: a room a point wider than one that fits once found no font, its steps
// down stopping short of the smallest size.
TEST_F(ReadableStartTest, EveryRoomTheSmallestFontHoldsFitsTheTitle) {
    // A band's title at twice the text.
    const QFont font = environment(ColorScheme::light, textSizeForScaling(2.0))
                           .type()
                           .font(TextStyle::caption, QFont::DemiBold);
    const QString title = QStringLiteral("Change the cooker hood filter");
    const double scale = 0.6;
    QFont smallest = font;
    smallest.setPointSizeF(font.pointSizeF() * scale);
    const double least = readableStartWidth(title, QFontMetricsF(smallest));
    const double whole = QFontMetricsF(font).horizontalAdvance(title);
    for (double room = std::ceil(least); room <= whole + 1; room += 0.1) {
        const std::optional<ReadableTitle> fitted = fitReadableTitle(font, title, room, scale);
        ASSERT_TRUE(fitted) << "room " << room;
        EXPECT_GE(fitted->text.size(), readableStart(title).size()) << "room " << room;
        EXPECT_LE(QFontMetricsF(fitted->font).horizontalAdvance(fitted->text), room + 0.5)
            << "room " << room;
    }
    EXPECT_FALSE(fitReadableTitle(font, title, least - 2, scale));
}

} // namespace
} // namespace norvalle::testing
