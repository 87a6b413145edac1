/*
 * Checks that digits are measured and drawn in cells of one width, so that a time keeps its width
 * whatever digits it shows.
 */
#include "app/screens/EqualDigits.hpp"

#include "app/presentation/gui/Fonts.hpp"
#include "tests/app/presentation/TestApplication.hpp"

#include <QImage>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(EqualDigits, EveryDigitTakesTheWidestDigitsCell) {
    // Qt needs its application object before fonts can be registered or measured.
    testing::application();
    registerFonts(NORVALLE_RESOURCE_DIR);
    // The title face, whose digits differ in width.
    QFont font(QStringLiteral("Bricolage Grotesque"));
    font.setPixelSize(40);
    const QFontMetricsF metrics(font);
    // With a substitute face whose digits are already equal, the checks below would prove nothing.
    ASSERT_NE(metrics.horizontalAdvance("1111"), metrics.horizontalAdvance("0000"));
    EXPECT_DOUBLE_EQ(equalDigitsWidth(metrics, "11:11"), equalDigitsWidth(metrics, "08:00"));
    // Letters and spaces keep their own advance; only digits are widened.
    EXPECT_DOUBLE_EQ(equalDigitsWidth(metrics, "9 AM") - equalDigitsWidth(metrics, "9"),
                     metrics.horizontalAdvance(" AM"));

    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font);
    EXPECT_DOUBLE_EQ(drawEqualDigits(painter, QRectF(10, 0, 190, 60), "11:11"),
                     equalDigitsWidth(metrics, "11:11"));
}

} // namespace
} // namespace norvalle
