#include "app/agenda/BlockLanes.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

GridBlock event(const char* id, std::int64_t start, std::int64_t end) {
    GridBlock block;
    block.id = id;
    block.start = WallTime{start};
    block.end = WallTime{end};
    return block;
}

GridBlock appointment(const char* id, std::int64_t start, std::int64_t end) {
    GridBlock block = event(id, start, end);
    block.kind = GridBlock::Appointment{"t", "health"};
    return block;
}

struct Laid {
    std::string id;
    std::int64_t lane;
    std::int64_t laneCount;
    bool operator==(const Laid&) const = default;
};

std::vector<Laid> laid(const std::vector<GridBlock>& blocks) {
    std::vector<Laid> result;
    for (const LaneEntry& entry : lanes(blocks))
        result.push_back({entry.block.id, entry.lane, entry.laneCount});
    return result;
}

constexpr std::int64_t h(std::int64_t hour, std::int64_t minute = 0) {
    return hour * 60 + minute;
}

TEST(BlockLanes, OverlappingEventsShareClustersOfLanes) {
    struct Case {
        const char* reason;
        std::vector<GridBlock> blocks;
        std::vector<Laid> expected;
    };
    const std::vector<Case> cases{
        {"a chain whose first and third touch",
         {event("a", h(9), h(10)), event("b", h(9, 30), h(10, 30)), event("c", h(10), h(11))},
         {{"a", 0, 2}, {"b", 1, 2}, {"c", 0, 2}}},
        {"touching is no overlap: two clusters",
         {event("a", h(9), h(10)), event("b", h(10), h(11))},
         {{"a", 0, 1}, {"b", 0, 1}}},
        {"equal starts sort by end",
         {event("long", h(9), h(12)), event("short", h(9), h(10)), event("mid", h(9), h(11))},
         {{"short", 0, 3}, {"mid", 1, 3}, {"long", 2, 3}}},
        {"a lane freed inside the cluster is taken again",
         {event("a", h(9), h(11)), event("b", h(9, 30), h(10)), event("c", h(10), h(10, 30))},
         {{"a", 0, 2}, {"b", 1, 2}, {"c", 1, 2}}},
        {"a piece ending at midnight runs to 1440",
         {event("late", h(22), 0), event("later", h(23), h(23, 30))},
         {{"late", 0, 2}, {"later", 1, 2}}},
    };
    for (const Case& item : cases)
        EXPECT_EQ(laid(item.blocks), item.expected) << item.reason;
}

TEST(BlockLanes, HeightsKeepTheMinimumAndTheTitleLine) {
    const WeekHours hours{8, 20};
    EXPECT_DOUBLE_EQ(blockHeight(event("a", h(9), h(9, 10)), hours, 13), 22) << "raw 6";
    EXPECT_DOUBLE_EQ(blockHeight(event("a", h(9), h(9, 10)), hours, 18), 26);
    EXPECT_DOUBLE_EQ(blockHeight(event("a", h(9), h(10)), hours, 13), 46);
    EXPECT_DOUBLE_EQ(blockHeight(event("a", h(7), h(9)), hours, 13), 46) << "visible part only";
}

TEST(BlockLanes, FramesSitInTheirLanesAndThingsStepAsideFromEvents) {
    const WeekHours hours{8, 20};
    // Two lanes of 50 keep a least block of 44 and its 6 of insets: nothing is left out.
    const PlacedColumn column =
        placeBlocks({appointment("beside", h(10), h(11)), event("a", h(9), h(10)),
                     event("b", h(9, 30), h(10, 30)), appointment("clear", h(11), h(12))},
                    146, 100, hours, 13, {44, 30});
    EXPECT_TRUE(column.overflows.empty());
    const std::vector<PlacedBlock>& placed = column.blocks;
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].block.id, "a") << "events first, below the things";
    EXPECT_EQ(placed[0].frame, (BlockFrame{149, 48, 44, 46}));
    EXPECT_EQ(placed[1].frame.x, 199);
    EXPECT_EQ(placed[2].block.id, "beside");
    EXPECT_DOUBLE_EQ(placed[2].frame.x, 146 + 28 + 3);
    EXPECT_DOUBLE_EQ(placed[2].frame.width, 100 - 28 - 6);
    EXPECT_EQ(placed[3].block.id, "clear") << "touching an event's end is no overlap";
    EXPECT_DOUBLE_EQ(placed[3].frame.x, 149);
    EXPECT_DOUBLE_EQ(placed[3].frame.width, 94);
}

TEST(BlockLanes, NarrowColumnsGiveNoFrameOfNegativeWidth) {
    std::vector<GridBlock> crowded;
    for (int index = 0; index < 8; ++index)
        crowded.push_back(event("e", h(9), h(10)));
    crowded.push_back(appointment("t", h(9), h(10)));
    for (const double column : {0.0, 4.0, 30.0})
        for (const LaneWidths widths : {LaneWidths{}, LaneWidths{30, 40}})
            for (const PlacedBlock& block :
                 placeBlocks(crowded, 46, column, {8, 20}, 13, widths).blocks)
                EXPECT_GE(block.frame.width, 0) << column;
}

std::vector<std::string> idsOf(const std::vector<PlacedBlock>& placed) {
    std::vector<std::string> ids;
    for (const PlacedBlock& block : placed)
        ids.push_back(block.block.id);
    return ids;
}

TEST(BlockLanes, ACrowdedClusterKeepsItsFirstLanesAndCountsTheOthersAtTheFirstLeftOut) {
    // Lanes by start, then end: b 0, a 1, c 2, d 0 (b has ended), e 3. Four lanes of 25
    // are narrower than a least block of 24 and its 6 of insets: the mark's slot of 30
    // leaves 70, two lanes of 35.
    const std::vector<GridBlock> day{
        event("a", h(9), h(12)),        event("b", h(9), h(10)),      event("c", h(9, 30), h(11)),
        event("d", h(10), h(11, 30)),   event("e", h(10, 30), h(11)), event("alone", h(14), h(15)),
        appointment("t", h(10), h(11)),
    };
    const PlacedColumn column = placeBlocks(day, 46, 100, {8, 20}, 13, {24, 24});
    EXPECT_EQ(idsOf(column.blocks), (std::vector<std::string>{"b", "a", "d", "alone", "t"}));
    EXPECT_EQ(column.blocks[0].frame, (BlockFrame{49, 48, 29, 46}));
    EXPECT_EQ(column.blocks[1].frame.x, 46 + 35 + 3);
    EXPECT_EQ(column.blocks[2].frame.x, 49) << "d takes b's lane";
    EXPECT_EQ(column.blocks[3].frame, (BlockFrame{49, 288, 94, 46})) << "a cluster of its own";
    EXPECT_DOUBLE_EQ(column.blocks[4].frame.x, 46 + 28 + 3) << "the thing still steps aside";
    ASSERT_EQ(column.overflows.size(), 1u);
    EXPECT_EQ(column.overflows[0], (LaneOverflow{2, 46 + 70 + 3, 72, 24}))
        << "c and e, from c's start at 9:30";
}

} // namespace
} // namespace norvalle
