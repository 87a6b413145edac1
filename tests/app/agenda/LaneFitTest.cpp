/*
 * Checks how a column's width is split between event lanes and the mark for those left out. If all
 * lanes fit at their least width they share the column and there is no mark; otherwise the mark's
 * slot is set aside first and the rest holds as many lanes as fit. The later tests add the mark's
 * own least room, and a mark that may not shrink.
 */
#include "app/agenda/LaneFit.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

TEST(LaneFit, LanesKeepTheLeastWidthAndTheMarkTakesItsSlotWhenSomeAreLeftOut) {
    struct Case {
        const char* reason;
        std::int64_t lanes;
        double column;
        double least;
        LaneFit expected;
    };
    // Ordered comparisons with NaN are false, so it slips past ordinary width checks; the result
    // must still be finite, one lane of width 0.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The mark's slot is 30 throughout.
    const std::vector<Case> cases{
        {"lanes wider than the least share the column", 2, 100, 40, {2, 50, 0}},
        {"lanes of exactly the least width all stand", 4, 100, 25, {4, 25, 0}},
        {"one lane takes the column however narrow", 1, 10, 40, {1, 10, 0}},
        {"no least width lets every lane in", 100, 100, 0, {100, 1, 0}},
        {"the rest after the mark holds three lanes of 20", 8, 100, 20, {3, 70.0 / 3, 30}},
        {"a hundred lanes leave as many as fit", 100, 700, 40, {16, 670.0 / 16, 30}},
        {"no room for a lane and the mark: the lane first", 3, 50, 40, {1, 40, 10}},
        {"a column narrower than a lane", 3, 30, 40, {1, 30, 0}},
        {"a column that is not finite is empty", 3, nan, 40, {1, 0, 0}},
    };
    for (const Case& item : cases) {
        // For 8 lanes in 100 with least 20: 160 is too wide, 100 - 30 leaves 70, which holds 3
        // lanes of 70 / 3.
        const LaneFit fit = fitLanes(item.lanes, item.column, item.least, 30);
        EXPECT_EQ(fit.shownLanes, item.expected.shownLanes) << item.reason;
        EXPECT_DOUBLE_EQ(fit.laneWidth, item.expected.laneWidth) << item.reason;
        EXPECT_DOUBLE_EQ(fit.markWidth, item.expected.markWidth) << item.reason;
    }
}

TEST(LaneFit, TheMarkKeepsTheRoomOfItsShortestTextBeforeTheLaneKeepsItsLeastWidth) {
    struct Case {
        const char* reason;
        double column;
        double leastMark;
        LaneFit expected;
    };
    // Three lanes of least width 40 and a mark's slot of 30 throughout.
    const std::vector<Case> cases{
        {"a short mark fits beside the lane as it is", 60, 15, {1, 40, 20}},
        {"the lane gives up what the mark needs", 60, 25, {1, 35, 25}},
        {"the lane keeps half the column", 60, 45, {1, 30, 30}},
        {"lanes that fit leave the mark at least its room", 115, 45, {1, 70, 45}},
        {"a mark needing nothing leaves the lane whole", 50, 0, {1, 40, 10}},
    };
    for (const Case& item : cases) {
        // In the row of 115, a slot of 30 would leave 85, enough for two lanes of 40; the mark's
        // 45 leaves 70, so one lane takes it all. In the row of 60 with 45, the lane would be left
        // 15, so both get 30.
        const LaneFit fit = fitLanes(3, item.column, 40, 30, item.leastMark);
        EXPECT_EQ(fit.shownLanes, item.expected.shownLanes) << item.reason;
        EXPECT_DOUBLE_EQ(fit.laneWidth, item.expected.laneWidth) << item.reason;
        EXPECT_DOUBLE_EQ(fit.markWidth, item.expected.markWidth) << item.reason;
    }
}

// A mark that keeps its size (at a larger text) and needs more than half the column
// takes it all: no lane shows.
TEST(LaneFit, AMarkThatKeepsItsSizeTakesTheColumnRatherThanHalfOfIt) {
    // Half of 60 is 30: a need of 45 exceeds it and the lane goes, while exactly 30 still leaves
    // the lane its half.
    EXPECT_EQ(fitLanes(3, 60, 40, 30, 45, true), (LaneFit{0, 0, 60}));
    EXPECT_EQ(fitLanes(3, 60, 40, 30, 30, true), (LaneFit{1, 30, 30})) << "half is enough";
    EXPECT_EQ(fitLanes(3, 60, 40, 30, 25, true), (LaneFit{1, 35, 25}));
}

} // namespace
} // namespace norvalle
