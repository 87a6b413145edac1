// Shapes painted band by band look as painted at once: no row left out, none painted twice.

#include "app/presentation/gui/BandedFill.hpp"

#include "tests/app/presentation/TestApplication.hpp"
#include "tests/support/LargestDifference.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

TEST(BandedFillTest, TranslucentShapesPaintedInBandsMatchThosePaintedAtOnce) {
    application();
    const QRectF card(10.3, 5.7, 120.4, 261.2);
    // The ratios and shifts put the card's edges between device pixels, where bands can leave
    // seams. With ratio 1.5 and shift 0.5 the top lies at (5.7 + 0.5) * 1.5 = 9.3.
    const struct {
        double ratio;
        QPointF shift;
    } cases[] = {{1, {0, 0}}, {1, {0.3, 0.5}}, {1.25, {0, 0.4}}, {1.5, {0.5, 0.5}}, {2, {0, 0.25}}};
    for (const auto& c : cases) {
        const auto paint = [&](bool inBands) {
            QImage image(QSize(160, 290) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(c.shift);
            painter.setPen(Qt::NoPen);
            const auto shapes = [&] {
                // The translucent brush reveals rows painted twice: alpha 170 over itself comes to
                // about 227, while a row left out stays at 0. An opaque brush would hide the
                // repeat.
                painter.setBrush(QColor(90, 120, 200, 170));
                painter.drawRoundedRect(card, 7, 7);
                painter.fillRect(QRectF(card.left(), card.top(), 3, card.height()),
                                 QColor(200, 40, 40, 120));
            };
            // The callback ignores the band it is given and draws the whole card each time, so
            // keeping the paint inside the band is up to paintInBands.
            if (inBands)
                paintInBands(painter, card, [&](const QRectF&) { shapes(); });
            else
                shapes();
            return image;
        };
        const QImage atOnce = paint(false);
        const QImage banded = paint(true);
        EXPECT_LE(largestDifference(atOnce, banded), 1)
            << "ratio " << c.ratio << ", shift " << c.shift.x() << "," << c.shift.y();
        // The shape's every row is painted: the picture is not left empty by the clips.
        EXPECT_GT(qAlpha(banded.pixel(QPoint(60, 200) * c.ratio)), 150) << "ratio " << c.ratio;
    }
}

} // namespace
} // namespace norvalle::testing
