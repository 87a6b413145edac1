// The guess mark set inline after a heading's last word: on the same line while it
// fits, on a line of its own when the last line is full, and after the last word of a
// wrapped heading rather than at the label's edge.

#include "app/editor/MarkedLabel.hpp"

#include "tests/app/presentation/TestApplication.hpp"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(MarkedLabel, TheMarkFollowsTheLastWordWhereverTheTextWraps) {
    testing::application();
    const QString text = QStringLiteral("Is it an appointment you book with someone");
    MarkedLabel label(text, nullptr);
    QPixmap mark(12, 12);
    mark.fill(Qt::red);
    label.setMark(mark);
    const QFontMetricsF metrics(label.font());
    const double line = metrics.height();
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    const int textWidth = int(std::ceil(metrics.horizontalAdvance(text)));

    // One line with room to spare: right after the text.
    label.resize(label.sizeHint());
    EXPECT_EQ(label.height(), label.heightForWidth(label.width()));
    EXPECT_NEAR(label.markRect().left(), metrics.horizontalAdvance(text) + space, 1.0);
    EXPECT_LT(label.markRect().bottom(), line + 0.5);

    // The text fills its line exactly: the mark starts the next line.
    label.resize(textWidth + 1, label.heightForWidth(textWidth + 1));
    EXPECT_NEAR(label.markRect().left(), 0, 0.01);
    EXPECT_GE(label.markRect().top(), line - 0.5);
    EXPECT_GE(label.height(), int(2 * line));

    // Wrapped: on the last line, after its last word, well inside the label.
    const int narrow = textWidth / 3;
    label.resize(narrow, label.heightForWidth(narrow));
    EXPECT_GE(label.height(), int(3 * line));
    EXPECT_GE(label.markRect().top(), label.height() - line - 0.5);
    EXPECT_LE(label.markRect().right(), narrow);
    EXPECT_LT(label.markRect().left(), narrow - mark.width() - 1)
        << "the last line ends before the label's edge";

    // No mark: nothing drawn, no room kept.
    label.setMark(QPixmap());
    EXPECT_TRUE(label.markRect().isEmpty());
    EXPECT_EQ(label.heightForWidth(textWidth + 1), int(std::ceil(line)));
}

} // namespace
} // namespace norvalle
