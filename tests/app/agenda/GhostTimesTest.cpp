// The time range of a ghost in the room it has: never a time cut in two.

#include "app/agenda/GhostTimes.hpp"

#include "tests/app/agenda/AgendaFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The fixture is needed only for environment(), whose type scale gives the caption font.
class GhostTimesTest : public AgendaFixture {};

TEST_F(GhostTimesTest, TheRangeTakesOneLineTwoLinesOrTheStartAlone) {
    const QFontMetricsF metrics(environment().type().font(TextStyle::caption, QFont::DemiBold));
    const QString range = QStringLiteral("07:45 – 09:30");
    // One more than the measured width, so that rounding cannot turn a text that fits into one
    // that does not.
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text) + 1; };
    const double line = metrics.height();
    // The whole range on one line wins, even in a room lower than the line. Next come two lines,
    // if the height allows both and the start fits with its dash. The last case has the height but
    // no width for the dash, so the start stands alone.
    const struct {
        const char* name;
        QSizeF room;
        QStringList lines;
    } cases[] = {
        {"wide enough", {width(range), line}, {range}},
        {"narrow and tall: broken before the end time",
         {width("07:45 –"), 2 * line + 1},
         {"07:45 –", "09:30"}},
        {"narrow and low: the start alone", {width("07:45 –"), line}, {"07:45"}},
        {"narrower than a line but the whole range on it", {width(range), line / 2}, {range}},
        {"too narrow even for the broken range", {width("07:45"), 3 * line}, {"07:45"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ghostTimeLines(range, "07:45", "09:30", metrics, c.room), c.lines) << c.name;
}

TEST_F(GhostTimesTest, AStartTimeWiderThanItsRoomIsDrawnSmallerNeverBelowAFloor) {
    const QFont font = environment().type().font(TextStyle::caption, QFont::DemiBold);
    const QString from = QStringLiteral("07:45");
    const double width = QFontMetricsF(font).horizontalAdvance(from);
    EXPECT_EQ(ghostTimeFont(font, from, width + 1), font) << "a start that fits";

    // At 80 percent of the width the font must shrink until the start fits, with 1 allowed for
    // rounding.
    const QFont narrow = ghostTimeFont(font, from, width * 0.8);
    EXPECT_LE(QFontMetricsF(narrow).horizontalAdvance(from), width * 0.8 + 1);
    EXPECT_LT(narrow.pointSizeF(), font.pointSizeF());

    // No readable size fits a width of 1, so the scale stops at the floor.
    EXPECT_DOUBLE_EQ(ghostTimeFont(font, from, 1).pointSizeF(),
                     font.pointSizeF() * smallestTimeScale);
}

} // namespace
} // namespace norvalle
