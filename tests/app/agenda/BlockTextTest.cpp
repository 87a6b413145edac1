/*
 * Checks how a block's height, title lines and start minute decide which words it shows and how
 * they are inset, with plain numbers and no model or widget.
 */
#include "app/agenda/BlockText.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const BlockLineHeights standardLines{13, 13, 1};

TEST(BlockText, TheHeightDecidesTheWordsAndALowBlockCentresItsLine) {
    struct Case {
        const char* reason;
        double height;
        std::int64_t titleLines;
        std::int64_t start;
        BlockWordsLayout layout;
        double top;
        double bottom;
    };
    // At height 18 the single 13-high line is centred: (18 - 13) / 2 = 2.5 above it and no bottom
    // inset. At 34, two title lines take 26 and the insets 4 + 4, which fills the block and leaves
    // no room for the time.
    const Case cases[] = {
        {"room for a title and the time", 60, 1, 14 * 60, {BlockWords::titleThenTime, 1}, 4, 4},
        {"under one line, on the hour", 18, 1, 14 * 60, {BlockWords::titleOnly, 1}, 2.5, 0},
        {"under one line, off the hour",
         18,
         1,
         14 * 60 + 20,
         {BlockWords::timeThenTitle, 1},
         2.5,
         0},
        {"two title lines need more room", 34, 2, 14 * 60, {BlockWords::titleOnly, 2}, 4, 4},
        {"two title lines with the time", 50, 2, 14 * 60, {BlockWords::titleThenTime, 2}, 4, 4},
    };
    for (const Case& item : cases) {
        const BlockTextPlan plan =
            planBlockText(item.height, BlockInsets{}, item.titleLines, item.start, standardLines);
        EXPECT_EQ(plan.layout, item.layout) << item.reason;
        EXPECT_DOUBLE_EQ(plan.insets.top, item.top) << item.reason;
        EXPECT_DOUBLE_EQ(plan.insets.bottom, item.bottom) << item.reason;
    }
}

TEST(BlockText, TheFirstLineAndTheMeasuredTitleLines) {
    EXPECT_EQ(firstLineText(BlockWords::timeThenTitle, "14:20", "Dentist"), "14:20  Dentist");
    EXPECT_EQ(firstLineText(BlockWords::titleOnly, "14:00", "Dentist"), "Dentist");
    EXPECT_EQ(measuredTitleLines(std::nullopt, 13), 1);
    EXPECT_EQ(measuredTitleLines(26, 13), 2);
    // 19.5 / 13 is 1.5, which rounds up to 2.
    EXPECT_EQ(measuredTitleLines(19.5, 13), 2) << "halves away from zero";
    // A line height of 0 is raised to 1 before dividing, so 0.5 / 1 rounds to 1 and nothing is
    // divided by zero.
    EXPECT_EQ(measuredTitleLines(0.5, 0), 1) << "a title line under 1 counts as 1";
}

} // namespace
} // namespace norvalle
