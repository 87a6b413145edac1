#include "app/agenda/BlockLanes.hpp"

#include "app/agenda/WeekGeometry.hpp"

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
    // Two lanes of events and one of a thing, each 50, keep a least block of 44 and its 6
    // of insets: nothing is left out, and the thing stands right of the events' lanes.
    const PlacedColumn column =
        placeBlocks({appointment("beside", h(10), h(11)), event("a", h(9), h(10)),
                     event("b", h(9, 30), h(10, 30)), appointment("clear", h(11), h(12))},
                    146, 150, hours, 13, {44, 30});
    EXPECT_TRUE(column.overflows.empty());
    const std::vector<PlacedBlock>& placed = column.blocks;
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0].block.id, "a") << "events first, below the things";
    EXPECT_EQ(placed[0].frame, (BlockFrame{149, 48, 44, 46}));
    EXPECT_EQ(placed[1].frame.x, 199);
    EXPECT_EQ(placed[2].block.id, "beside");
    EXPECT_DOUBLE_EQ(placed[2].frame.x, 146 + 100 + 3);
    EXPECT_DOUBLE_EQ(placed[2].frame.width, 44);
    EXPECT_EQ(placed[3].block.id, "clear") << "touching an event's end is no overlap";
    EXPECT_DOUBLE_EQ(placed[3].frame.x, 149);
    EXPECT_DOUBLE_EQ(placed[3].frame.width, 144);
}

// Where a thing's block covers events, none of them is hidden under it without a count:
// beside one lane of events it stands at 28 % of the column, the event showing at its
// left, unless that leaves the things' lanes under their least width: then they keep it,
// the event has the rest down to its own least width, and past that the mark counts it;
// beside several, the lanes of the events and of the things share the column, the
// things keeping their least width, and the mark counts the events their room leaves out.
TEST(BlockLanes, ThingsAndTheEventsTheyCoverShareTheColumn) {
    struct Expected {
        std::string id;
        double x;
        double width;
    };
    struct Case {
        const char* reason;
        std::vector<GridBlock> blocks;
        double column;
        std::vector<Expected> placed;
        std::vector<std::int64_t> counted;
    };
    const std::vector<Case> cases{
        {"an appointment beside one lane of events stands at 28 % of the column",
         {event("event", h(10, 30), h(11, 30)), appointment("thing", h(10), h(11))},
         100,
         {{"event", 49, 94}, {"thing", 46 + 28 + 3, 66}},
         {}},
        {"beside an event it only touches, it takes the column",
         {event("event", h(11), h(12)), appointment("thing", h(10), h(11))},
         100,
         {{"event", 49, 94}, {"thing", 49, 94}},
         {}},
        {"two lanes of events and a thing share the column as three lanes",
         {event("a", h(10), h(11)), event("b", h(10), h(11)), appointment("thing", h(10), h(11))},
         300,
         {{"a", 49, 94}, {"b", 149, 94}, {"thing", 249, 94}},
         {}},
        {"too narrow for the thing at 72 %, it keeps its least width and the mark counts the "
         "event under it",
         {event("event", h(10, 30), h(11, 30)), appointment("thing", h(10), h(11))},
         60,
         {{"thing", 46 + 10 + 3, 44}},
         {1}},
        {"three things over one lane keep their least width, the event the rest",
         {event("event", h(10), h(11)), appointment("t1", h(10), h(11)),
          appointment("t2", h(10), h(11)), appointment("t3", h(10), h(11))},
         205,
         {{"event", 49, 49},
          {"t1", 46 + 55 + 3, 44},
          {"t2", 46 + 105 + 3, 44},
          {"t3", 46 + 155 + 3, 44}},
         {}},
        {"too narrow for three, the thing keeps its least width and the mark counts b",
         {event("a", h(10), h(11)), event("b", h(10), h(11)), appointment("thing", h(10), h(11))},
         120,
         {{"a", 49, 44}, {"thing", 46 + 70 + 3, 44}},
         {1}},
    };
    for (const Case& item : cases) {
        const PlacedColumn column =
            placeBlocks(item.blocks, 46, item.column, WeekHours{8, 20}, 13, {44, 30});
        ASSERT_EQ(column.blocks.size(), item.placed.size()) << item.reason;
        for (std::size_t index = 0; index < item.placed.size(); ++index) {
            EXPECT_EQ(column.blocks[index].block.id, item.placed[index].id) << item.reason;
            EXPECT_DOUBLE_EQ(column.blocks[index].frame.x, item.placed[index].x) << item.reason;
            EXPECT_DOUBLE_EQ(column.blocks[index].frame.width, item.placed[index].width)
                << item.reason;
        }
        std::vector<std::int64_t> counted;
        for (const LaneOverflow& overflow : column.overflows)
            counted.push_back(overflow.count);
        EXPECT_EQ(counted, item.counted) << item.reason;
    }
}

// Bookings that overlap one another stand side by side right of the events they cover,
// neither hiding the other nor the events: at 10:15 and 10:16 beside events 10:14-10:16
// and 10:15-10:45, the two lanes of events and the two of bookings share the column.
TEST(BlockLanes, OverlappingThingsStandSideBySide) {
    const PlacedColumn column = placeBlocks(
        {event("short", h(10, 14), h(10, 16)), event("long", h(10, 15), h(10, 45)),
         appointment("first", h(10, 15), h(11, 15)), appointment("second", h(10, 16), h(11, 16)),
         appointment("later", h(14), h(15))},
        146, 200, WeekHours{8, 20}, 13, {44, 30});
    ASSERT_EQ(column.blocks.size(), 5u);
    EXPECT_TRUE(column.overflows.empty());
    EXPECT_EQ(column.blocks[0].block.id, "short");
    EXPECT_DOUBLE_EQ(column.blocks[0].frame.x, 149);
    EXPECT_EQ(column.blocks[1].block.id, "long");
    EXPECT_DOUBLE_EQ(column.blocks[1].frame.x, 199);
    EXPECT_DOUBLE_EQ(column.blocks[1].frame.width, 44);
    EXPECT_EQ(column.blocks[2].block.id, "first");
    EXPECT_EQ(column.blocks[3].block.id, "second");
    EXPECT_DOUBLE_EQ(column.blocks[2].frame.x, 146 + 100 + 3);
    EXPECT_DOUBLE_EQ(column.blocks[2].frame.width, 44);
    EXPECT_DOUBLE_EQ(column.blocks[3].frame.x, 146 + 150 + 3);
    EXPECT_DOUBLE_EQ(column.blocks[3].frame.width, 44);
    EXPECT_LE(column.blocks[1].frame.x + column.blocks[1].frame.width, column.blocks[2].frame.x)
        << "the long event stays clear of the bookings";
    EXPECT_DOUBLE_EQ(column.blocks[4].frame.x, 149) << "a booking alone takes the column";
    EXPECT_DOUBLE_EQ(column.blocks[4].frame.width, 194);
}

// In a week's narrow column, the room the bookings leave the events under them holds no
// event lane beside a mark that can be read: the mark takes it, at its least width, and
// counts every event of the cluster, the bookings standing right of it at their least
// width; the events from 10:14 by a mark of their own at 10:14, below the first. Where
// the column holds no mark beside the bookings' least widths, the bookings take it and
// the marks stand at its right, in front of their corner, below their title lines (a
// top inset of 4 and a line of 13 from 10:16). One lane of 13 pixels and a
// mark as narrow were drawn, the events shown as slivers and their count unreadable.
TEST(BlockLanes, BookingsInANarrowColumnLeaveTheEventsUnderThemAMarkThatCanBeRead) {
    const LaneWidths widths{28, 40, 26, false, 17};
    const WeekHours hours{7, 21};
    struct Case {
        double column;
        double markX;
        double secondMarkY;
    };
    for (const Case item :
         {Case{110, 103, WeekGeometry::top(hours, h(10, 14))},
          Case{86, 100 + 86 - 32 + 3, WeekGeometry::top(hours, h(10, 16)) + 17}}) {
        const PlacedColumn column = placeBlocks(
            {event("long tail", h(0), h(20)), event("short", h(10, 14), h(10, 16)),
             event("long", h(10, 15), h(10, 45)), appointment("first", h(10, 15), h(11, 15)),
             appointment("second", h(10, 16), h(11, 16))},
            100, item.column, hours, 13, widths);
        ASSERT_EQ(column.blocks.size(), 2u)
            << item.column << ": no event is drawn narrower than its least width";
        EXPECT_EQ(column.blocks[0].block.id, "first");
        EXPECT_EQ(column.blocks[1].block.id, "second");
        ASSERT_EQ(column.overflows.size(), 2u) << item.column;
        EXPECT_EQ(column.overflows[0].count, 1) << "the long tail, at the top";
        EXPECT_EQ(column.overflows[1].count, 2) << "the two from 10:14";
        EXPECT_DOUBLE_EQ(column.overflows[1].y, item.secondMarkY) << item.column;
        for (const LaneOverflow& mark : column.overflows) {
            EXPECT_DOUBLE_EQ(mark.x, item.markX) << item.column;
            EXPECT_GE(mark.width, widths.leastMark) << item.column;
            if (item.markX == 103) {
                EXPECT_GE(column.blocks[0].frame.x, mark.x + mark.width) << item.column;
            }
        }
        for (const PlacedBlock& booking : column.blocks)
            EXPECT_GE(booking.frame.width, widths.leastBlock) << item.column;
        EXPECT_LE(column.blocks[1].frame.x + column.blocks[1].frame.width, 100 + item.column - 3);
    }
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
        for (const LaneWidths& widths : {LaneWidths{}, LaneWidths{30, 40}})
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

TEST(BlockLanes, ACrowdedClusterKeepsItsFirstLanesAndCountsTheOthersWhereTheyStart) {
    // Lanes by start, then end: b 0, a 1, c 2, d 0 (b has ended), e 3. Alone, four lanes of
    // 25 are narrower than a least block of 24 and its 6 of insets: the mark's slot of 30
    // leaves 70, two lanes of 35. The thing over them keeps its least 30 at the right: the
    // 70 left give the mark its 30 and one lane of 40.
    std::vector<GridBlock> day{
        event("a", h(9), h(12)),      event("b", h(9), h(10)),      event("c", h(9, 30), h(11)),
        event("d", h(10), h(11, 30)), event("e", h(10, 30), h(11)), event("alone", h(14), h(15)),
    };
    PlacedColumn column = placeBlocks(day, 46, 100, {8, 20}, 13, {24, 24});
    EXPECT_EQ(idsOf(column.blocks), (std::vector<std::string>{"b", "a", "d", "alone"}));
    EXPECT_EQ(column.blocks[0].frame, (BlockFrame{49, 48, 29, 46}));
    EXPECT_EQ(column.blocks[1].frame.x, 46 + 35 + 3);
    EXPECT_EQ(column.blocks[2].frame.x, 49) << "d takes b's lane";
    EXPECT_EQ(column.blocks[3].frame, (BlockFrame{49, 288, 94, 46})) << "a cluster of its own";
    ASSERT_EQ(column.overflows.size(), 2u);
    EXPECT_EQ(column.overflows[0], (LaneOverflow{1, 46 + 70 + 3, 72, 24}))
        << "c, at its start at 9:30";
    EXPECT_EQ(column.overflows[1], (LaneOverflow{1, 46 + 70 + 3, 120, 24}))
        << "e, at its start at 10:30, below c's mark";

    // Marks 30 high: c's start, 24 below a's, is within a's mark.
    day.push_back(appointment("t", h(10), h(11)));
    column = placeBlocks(day, 46, 100, {8, 20}, 13, {24, 24, 0, false, 30});
    EXPECT_EQ(idsOf(column.blocks), (std::vector<std::string>{"b", "d", "alone", "t"}));
    EXPECT_EQ(column.blocks[0].frame, (BlockFrame{49, 48, 34, 46}));
    EXPECT_EQ(column.blocks[3].frame, (BlockFrame{46 + 70 + 3, 96, 24, 46})) << "the thing";
    ASSERT_EQ(column.overflows.size(), 2u);
    EXPECT_EQ(column.overflows[0], (LaneOverflow{2, 46 + 40 + 3, 48, 24}))
        << "a and c, from a's start at 9:00";
    EXPECT_EQ(column.overflows[1], (LaneOverflow{1, 46 + 40 + 3, 120, 24})) << "e, at 10:30";
}

// The mark of a cluster's left-out events keeps the room of a short count ("+99" and its
// insets), wherever its events' room is narrower, and a booking beside it keeps its own
// least width: beside a booking over eight lanes in a column of 80, the events' room
// shows no lane and the mark counts all eight at the column's left, the booking at its
// least width beside it; in a column of 60, too narrow for both, the booking takes the
// column and the mark stands in its top right corner. A mark counting only events left
// out beforehand, every lane shown, keeps its slot too.
TEST(BlockLanes, TheMarkKeepsTheRoomOfAShortCountInTheRoomItsEventsShare) {
    struct Case {
        const char* reason;
        std::vector<GridBlock> blocks;
        std::vector<CoveredMinutes> leftOut;
        double column;
        bool markKeepsItsSize;
        std::vector<std::string> shown;
        LaneOverflow mark;
    };
    std::vector<GridBlock> crowded;
    for (int index = 0; index < 8; ++index)
        crowded.push_back(event("e", h(9), h(10)));
    crowded.push_back(appointment("booking", h(9), h(10)));
    const std::vector<Case> cases{
        {"at the usual text, the room of +99 and its insets beside the booking",
         crowded,
         {},
         80,
         false,
         {"booking"},
         {8, 46 + 3, 48, 38}},
        {"too narrow for both, in the booking's corner",
         crowded,
         {},
         60,
         false,
         {"booking"},
         {8, 46 + 20 + 3, 48, 34}},
        {"at a larger text, in the booking's corner",
         crowded,
         {},
         60,
         true,
         {"booking"},
         {8, 46 + 20 + 3, 48, 34}},
        {"the first of a series and a repeat left out beforehand, in two lanes of 80",
         {occurrence("first", "cal", "series", h(9), h(12))},
         {{h(9, 30), h(10)}},
         200,
         true,
         {"first"},
         {1, 46 + 160 + 3, 72, 34}},
    };
    for (const Case& item : cases) {
        const PlacedColumn column = placeBlocks(item.blocks, 46, item.column, WeekHours{8, 20}, 13,
                                                {30, 40, 34, item.markKeepsItsSize}, item.leftOut);
        EXPECT_EQ(idsOf(column.blocks), item.shown) << item.reason;
        ASSERT_EQ(column.overflows.size(), 1u) << item.reason;
        EXPECT_EQ(column.overflows[0], item.mark) << item.reason;
    }
    // From a column that holds both down to one narrower than the mark and the booking
    // each alone, the booking keeps its least width, beside the mark or under it at its
    // top right corner, never over the mark's count.
    for (const double width : {50.0, 60.0, 75.0, 76.0, 90.0})
        for (const bool keepsItsSize : {false, true}) {
            const PlacedColumn shared =
                placeBlocks(crowded, 46, width, WeekHours{8, 20}, 13, {30, 40, 34, keepsItsSize});
            ASSERT_EQ(shared.blocks.size(), 1u) << width;
            ASSERT_EQ(shared.overflows.size(), 1u) << width;
            const LaneOverflow& mark = shared.overflows[0];
            const BlockFrame& booking = shared.blocks[0].frame;
            EXPECT_GE(booking.width, 30) << width;
            EXPECT_GE(mark.width, 34) << width;
            EXPECT_TRUE(booking.x >= mark.x + mark.width ||
                        (mark.x >= booking.x && mark.x + mark.width <= booking.x + booking.width &&
                         mark.y == booking.y))
                << width << ": the booking beside the mark, or the mark in its corner";
        }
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

TEST(BlockLanes, ASeriesOverlappingItselfTakesTheLanesAfterTheOtherCalendars) {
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
        {"three events of other calendars stand in the lane beside the series' first; the "
         "mark counts its 999 others",
         {occurrence("standup", "work", "standup", h(9), h(10)),
          occurrence("lunch", "work", "lunch", h(11, 30), h(12, 30)),
          occurrence("holiday", "holidays", "holiday", h(15), h(16))},
         {"long-0", "standup", "lunch", "holiday"},
         {999}},
        {"the events left out for want of width at 9:00 are counted there, below the mark of "
         "the series' repeats",
         {occurrence("a", "work", "a", h(9), h(10)), occurrence("b", "work", "b", h(9), h(10)),
          occurrence("c", "work", "c", h(9), h(10)), occurrence("d", "work", "d", h(9), h(10)),
          occurrence("e", "work", "e", h(9), h(10))},
         {"long-0", "a"},
         {999, 4}},
        {"the same identifier in another calendar is another series",
         {occurrence("copy", "work", "long", 0, 0)},
         {"long-0", "copy"},
         {999}},
    };
    for (const Case& item : cases) {
        std::vector<GridBlock> day = series;
        day.insert(day.end(), item.others.begin(), item.others.end());
        // Past two lanes of 50, the mark takes 30 and two lanes of 35 keep a least block
        // of 24 and its 6 of insets.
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
    EXPECT_EQ(column.blocks[0].frame, (BlockFrame{49, 0, 29, 574})) << "the whole day, lane 0";
    EXPECT_EQ(column.blocks[1].frame, (BlockFrame{84, 48, 29, 46})) << "lane 1";
    ASSERT_EQ(column.overflows.size(), 1u);
    EXPECT_EQ(column.overflows[0], (LaneOverflow{999, 46 + 70 + 3, 0, 24}));
}

// Occurrences of one series that overlap one another are each drawn, as separate events
// are: a daily event lasting 26 hours shows, each day, the tail of the day before's and
// the day's own side by side; in a wider column, the repeats of a crowded series too.
TEST(BlockLanes, EachOccurrenceOfASeriesOverlappingItselfIsDrawn) {
    const PlacedColumn daily = placeBlocks({occurrence("tuesday", "work", "audit", 0, h(12)),
                                            occurrence("wednesday", "work", "audit", h(10), 0)},
                                           46, 100, {8, 20}, 13, {24, 24});
    EXPECT_EQ(idsOf(daily.blocks), (std::vector<std::string>{"tuesday", "wednesday"}));
    EXPECT_TRUE(daily.overflows.empty());
    EXPECT_EQ(daily.blocks[0].frame.x, 49);
    EXPECT_EQ(daily.blocks[1].frame.x, 99);

    std::vector<GridBlock> crowded;
    for (int index = 0; index < 5; ++index)
        crowded.push_back(occurrence("long-" + std::to_string(index), "family", "long", 0, 0));
    crowded.push_back(occurrence("standup", "work", "standup", h(9), h(10)));
    const PlacedColumn wide = placeBlocks(crowded, 46, 300, {8, 20}, 13, {24, 24});
    EXPECT_EQ(idsOf(wide.blocks), (std::vector<std::string>{"long-0", "long-1", "long-2", "long-3",
                                                            "long-4", "standup"}));
    EXPECT_EQ(wide.blocks[5].frame.x, 46 + 50 + 3) << "the standup takes lane 1 of 6";
    EXPECT_EQ(wide.blocks[1].frame.x, 46 + 100 + 3) << "the series' repeats the lanes after";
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
