#include "app/agenda/BlockLanes.hpp"

#include <gtest/gtest.h>
#include <random>

namespace norvalle {
namespace {

GridBlock event(const char* id, std::int64_t start, std::int64_t end) {
    GridBlock block;
    block.id = id;
    block.start = WallTime{start};
    block.end = WallTime{end};
    return block;
}

// An occurrence's piece of a calendar series: the series is named by its calendar and
// its event identifier.
GridBlock occurrence(const std::string& id, const char* calendar, const char* series,
                     std::int64_t start, std::int64_t end) {
    GridBlock block = event(id.c_str(), start, end);
    AgendaEvent source;
    source.id = id;
    source.calendarId = calendar;
    source.eventIdentifier = series;
    block.source = std::make_shared<const AgendaEvent>(source);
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

// Bookings that overlap one another stand side by side in the room right of the events
// they cover, neither hiding the other: at 10:15 and 10:16 beside events 10:14-10:16 and
// 10:15-10:45, each booking takes half of what the indent leaves, before and after 10:16.
TEST(BlockLanes, OverlappingThingsStandSideBySide) {
    const PlacedColumn column = placeBlocks(
        {event("short", h(10, 14), h(10, 16)), event("long", h(10, 15), h(10, 45)),
         appointment("first", h(10, 15), h(11, 15)), appointment("second", h(10, 16), h(11, 16)),
         appointment("later", h(14), h(15))},
        146, 200, WeekHours{8, 20}, 13, {44, 30});
    ASSERT_EQ(column.blocks.size(), 5u);
    EXPECT_TRUE(column.overflows.empty());
    EXPECT_EQ(column.blocks[2].block.id, "first");
    EXPECT_EQ(column.blocks[3].block.id, "second");
    const double room = 200 - 200 * 0.28;
    EXPECT_DOUBLE_EQ(column.blocks[2].frame.x, 146 + 56 + 3);
    EXPECT_DOUBLE_EQ(column.blocks[2].frame.width, room / 2 - 6);
    EXPECT_DOUBLE_EQ(column.blocks[3].frame.x, 146 + 56 + room / 2 + 3);
    EXPECT_DOUBLE_EQ(column.blocks[3].frame.width, room / 2 - 6);
    EXPECT_LE(column.blocks[2].frame.x + column.blocks[2].frame.width, column.blocks[3].frame.x)
        << "neither covers the other";
    EXPECT_DOUBLE_EQ(column.blocks[4].frame.x, 149) << "a booking alone takes the column";
    EXPECT_DOUBLE_EQ(column.blocks[4].frame.width, 194);
}

// An event its organiser called off is drawn in its lane but keeps no time: a thing's
// block over it takes the whole column.
TEST(BlockLanes, AThingStandsOverAnEventCalledOff) {
    GridBlock cancelled = occurrence("off", "cal-work", "meeting", h(10), h(11));
    AgendaEvent source = *cancelled.source;
    source.status = EventStatus::cancelled;
    cancelled.source = std::make_shared<const AgendaEvent>(source);
    const PlacedColumn column = placeBlocks({appointment("over", h(10), h(11)), cancelled}, 146,
                                            100, WeekHours{8, 20}, 13, {44, 30});
    ASSERT_EQ(column.blocks.size(), 2u);
    EXPECT_EQ(column.blocks[0].block.id, "off");
    EXPECT_EQ(column.blocks[0].frame.width, 94) << "its lane";
    EXPECT_EQ(column.blocks[1].block.id, "over");
    EXPECT_DOUBLE_EQ(column.blocks[1].frame.x, 149);
    EXPECT_DOUBLE_EQ(column.blocks[1].frame.width, 94);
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

// The lanes as the first-free rule states them, walked naively: the reference that the
// grid's faster walk must agree with.
std::vector<Laid> firstFreeLanes(std::vector<GridBlock> blocks) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const GridBlock& a, const GridBlock& b) {
        return a.start.minutes != b.start.minutes ? a.start.minutes < b.start.minutes
                                                  : coveredEnd(a) < coveredEnd(b);
    });
    std::vector<Laid> result;
    std::vector<std::int64_t> laneEnds;
    std::size_t clusterFirst = 0;
    std::int64_t clusterEnd = -1;
    const auto close = [&] {
        for (std::size_t index = clusterFirst; index < result.size(); ++index)
            result[index].laneCount = static_cast<std::int64_t>(laneEnds.size());
        clusterFirst = result.size();
        laneEnds.clear();
    };
    for (const GridBlock& block : blocks) {
        if (block.start.minutes >= clusterEnd)
            close();
        std::size_t lane = 0;
        while (lane < laneEnds.size() && laneEnds[lane] > block.start.minutes)
            ++lane;
        if (lane == laneEnds.size())
            laneEnds.push_back(0);
        laneEnds[lane] = coveredEnd(block);
        clusterEnd = std::max(clusterEnd, coveredEnd(block));
        result.push_back({block.id, static_cast<std::int64_t>(lane), 0});
    }
    close();
    return result;
}

TEST(BlockLanes, TheLanesAreTheFirstFreeLanesOfEveryDay) {
    std::mt19937 random(20250312);
    for (int round = 0; round < 300; ++round) {
        std::vector<GridBlock> day;
        const int count = static_cast<int>(random() % 40);
        for (int index = 0; index < count; ++index) {
            const auto start = static_cast<std::int64_t>(random() % 96) * 15;
            const auto length = static_cast<std::int64_t>(1 + random() % 16) * 15;
            // Some pieces run to midnight, which an end of 0 says.
            const std::int64_t end = start + length >= 1440 ? 0 : start + length;
            day.push_back(event(("e" + std::to_string(index)).c_str(), start, end));
        }
        ASSERT_EQ(laid(day), firstFreeLanes(day)) << "round " << round;
    }
}

TEST(BlockLanes, ASeriesOverlappingItselfStandsAsOneBlockBesideTheOtherCalendars) {
    const WeekHours hours{8, 20};
    // A daily event lasting three years: 999 occurrences begun on earlier days cover the
    // whole day, and the day's own begins at 8:00.
    std::vector<GridBlock> series;
    for (int index = 0; index < 999; ++index)
        series.push_back(occurrence("long-" + std::to_string(index), "family", "long", 0, 0));
    series.push_back(occurrence("long-today", "family", "long", h(8), 0));

    struct Case {
        const char* reason;
        std::vector<GridBlock> others;
        std::vector<std::string> placed;
        std::vector<std::int64_t> counted;
    };
    const std::vector<Case> cases{
        {"three events of other calendars stand beside the series",
         {occurrence("standup", "work", "standup", h(9), h(10)),
          occurrence("lunch", "work", "lunch", h(11, 30), h(12, 30)),
          occurrence("holiday", "holidays", "holiday", h(15), h(16))},
         {"long-0", "standup", "lunch", "holiday"},
         {}},
        {"the mark counts the other events left out for want of width, not the series",
         {occurrence("a", "work", "a", h(9), h(10)), occurrence("b", "work", "b", h(9), h(10)),
          occurrence("c", "work", "c", h(9), h(10)), occurrence("d", "work", "d", h(9), h(10)),
          occurrence("e", "work", "e", h(9), h(10))},
         {"long-0", "a"},
         {4}},
        {"the same identifier in another calendar is another series",
         {occurrence("copy", "work", "long", 0, 0)},
         {"long-0", "copy"},
         {}},
    };
    for (const Case& item : cases) {
        std::vector<GridBlock> day = series;
        day.insert(day.end(), item.others.begin(), item.others.end());
        // Two lanes of 50 keep a least block of 24 and its 6 of insets; past two, the mark
        // takes 30 and two lanes of 35 are left.
        const PlacedColumn column = placeBlocks(day, 46, 100, hours, 13, {24, 24});
        EXPECT_EQ(idsOf(column.blocks), item.placed) << item.reason;
        std::vector<std::int64_t> counted;
        for (const LaneOverflow& overflow : column.overflows)
            counted.push_back(overflow.count);
        EXPECT_EQ(counted, item.counted) << item.reason;
    }

    std::vector<GridBlock> day = series;
    day.push_back(occurrence("standup", "work", "standup", h(9), h(10)));
    const PlacedColumn column = placeBlocks(day, 46, 100, hours, 13, {24, 24});
    ASSERT_EQ(column.blocks.size(), 2u);
    EXPECT_EQ(column.blocks[0].frame, (BlockFrame{49, 0, 44, 574})) << "the whole day, lane 0";
    EXPECT_EQ(column.blocks[1].frame, (BlockFrame{99, 48, 44, 46})) << "lane 1 of 2";
}

TEST(BlockLanes, ADayWithoutASeriesOverlappingItselfIsPlacedAsIfItHadNoSeries) {
    // A weekly meeting's occurrence, a daily standup's two (which touch), and events of
    // another calendar over them.
    const std::vector<GridBlock> day{
        occurrence("standup-1", "work", "standup", h(9), h(9, 30)),
        occurrence("standup-2", "work", "standup", h(9, 30), h(10)),
        occurrence("review", "work", "review", h(9, 15), h(11)),
        occurrence("dentist", "family", "dentist", h(9), h(10)),
        occurrence("call", "family", "standup", h(9), h(9, 45)),
        appointment("thing", h(10), h(11)),
    };
    std::vector<GridBlock> anonymous = day;
    for (GridBlock& block : anonymous)
        block.source.reset();
    for (const double width : {100.0, 300.0}) {
        const PlacedColumn column = placeBlocks(day, 46, width, {8, 20}, 13, {24, 24});
        const PlacedColumn reference = placeBlocks(anonymous, 46, width, {8, 20}, 13, {24, 24});
        EXPECT_EQ(idsOf(column.blocks), idsOf(reference.blocks)) << width;
        ASSERT_EQ(column.blocks.size(), reference.blocks.size()) << width;
        for (std::size_t index = 0; index < column.blocks.size(); ++index)
            EXPECT_EQ(column.blocks[index].frame, reference.blocks[index].frame)
                << width << " " << column.blocks[index].block.id;
        EXPECT_EQ(column.overflows, reference.overflows) << width;
    }
}

} // namespace
} // namespace norvalle
