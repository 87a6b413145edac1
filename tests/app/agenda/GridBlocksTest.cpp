/*
 * Tests how a day's events, bookings and timed completions become the blocks of a time grid, and
 * how those blocks are placed in a column. Each test fills the store and calendar, asks for the
 * blocks of one day, and in several cases passes them on to placeBlocks to see frames and overflow
 * counts. The harder cases are an hour the clock repeats, a series that overlaps itself, and a
 * series so dense that some repeats are left out of the blocks. A last test covers which schedules
 * come back.
 */
#include "app/agenda/GridBlocks.hpp"

#include "app/agenda/BlockLanes.hpp"
#include "app/agenda/ComesBack.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace norvalle {
namespace {

class GridBlocksTest : public AgendaFixture {};

TEST_F(GridBlocksTest, AnAppointmentTakesItsBookingEventsTimesColourAndSourceOnceLinked) {
    store(appointment("t-dentist"));
    // Booked without a calendar event first, so the block has only its start and takes an hour as
    // its length, 9:00 to 10:00, with no colour or source.
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-15"), "09:00"), "t-dentist"));
    std::vector<GridBlock> blocks = gridBlocks(*model, day("2025-03-15"));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].id, "appointment-t-dentist");
    EXPECT_EQ(blocks[0].title, "Dentist");
    EXPECT_EQ(blocks[0].start, WallTime{9 * 60});
    EXPECT_EQ(blocks[0].end, WallTime{10 * 60}) << "the default length without an event";
    EXPECT_FALSE(blocks[0].color);
    EXPECT_FALSE(blocks[0].source);
    ASSERT_TRUE(blocks[0].appointment());
    EXPECT_EQ(blocks[0].appointment()->trackerId, "t-dentist");
    EXPECT_FALSE(blocks[0].once) << "a thing every six months comes back";

    const std::string eventId =
        addEvent("Dentist", parisTime("2025-03-15", 14, 30), parisTime("2025-03-15", 15, 15));
    // Once linked, the event's times replace the booked 9:00, and its colour and source come
    // along. The size of 1 shows that the event is not drawn a second time beside the booking.
    linkBooking("t-dentist", eventId);
    blocks = gridBlocks(*model, day("2025-03-15"));
    ASSERT_EQ(blocks.size(), 1u) << "the linked event is no block of its own";
    EXPECT_EQ(blocks[0].start, WallTime{14 * 60 + 30});
    EXPECT_EQ(blocks[0].end, WallTime{15 * 60 + 15});
    EXPECT_EQ(blocks[0].color, "#00ff00");
    ASSERT_TRUE(blocks[0].source);
    EXPECT_EQ(blocks[0].source->eventIdentifier, eventId);
}

// On the day the clock goes back, a booking and an event in the hour it repeats are drawn
// at their length from their start, as on any day: 02:30 to 02:30 the second time round is
// an hour, not the whole day, and the 11:00 booking beside it stays clear of it.
TEST_F(GridBlocksTest, ItemsInTheHourTheClockRepeatsAreDrawnAtTheirLength) {
    const CalendarDate changeDay = day("2027-10-31");
    const Instant first0230 =
        instantFromSeconds((changeDay.dayNumber * 86400) + 30 * 60); // 00:30 UTC, 02:30 summer time
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(changeDay, "02:30"), "t-dentist"));
    // The end is an hour later as an instant, but the clock reads 02:30 at both. Only the elapsed
    // time gives the block its length.
    linkBooking("t-dentist", addEvent("Dentist", first0230, first0230 + std::chrono::hours{1}));
    addEvent("Call", first0230, first0230 + std::chrono::minutes{45});
    store(appointment("t-optician"));
    ASSERT_TRUE(model->applyAction(Action::book(changeDay, "11:00"), "t-optician"));
    const std::vector<GridBlock> blocks = gridBlocks(*model, changeDay);
    // Bookings are keyed by their block id and events by their title, so the expected times can be
    // looked up without knowing the event's id.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> times;
    for (const GridBlock& block : blocks)
        times[block.appointment() ? block.id : block.title] = {block.start.minutes,
                                                               block.end.minutes};
    using Minutes = std::pair<std::int64_t, std::int64_t>;
    // 02:30 is 2 * 60 + 30 = 150 minutes; an hour later is 210, and the 45 minutes of the call end
    // at 195.
    EXPECT_EQ(times["appointment-t-dentist"], Minutes(150, 210));
    EXPECT_EQ(times["appointment-t-optician"], Minutes(660, 720));
    EXPECT_EQ(times["Call"], Minutes(150, 195));
    // Drawn from 00:00: the hour after 02:30 is 48 high, far from the 11:00 booking.
    const PlacedColumn placed = placeBlocks(blocks, 46, 300, {0, 24}, 13, {24, 24});
    // At 48 an hour, 02:30 lies 120 down and the block ends near 168, well above 11:00 at 528. A
    // block taken for the whole day would break both limits.
    for (const PlacedBlock& each : placed.blocks) {
        if (each.block.id == "appointment-t-dentist") {
            EXPECT_LT(each.frame.height, 60) << "an hour, not the day";
            EXPECT_LT(each.frame.y + each.frame.height, 11 * 48) << "clear of 11:00";
        }
    }
}

TEST_F(GridBlocksTest, EventsComeFirstThenAppointmentsThenTimedCompletions) {
    store(ActionFixture::thing("t-once", "Passport", Schedule::once()));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "11:00"), "t-once"));
    // A completion with a time of its own makes a block of an hour, 16:00 to 17:00. The untimed
    // one falls on the day before, so that day can be checked to have no blocks.
    Occurrence timed = ActionFixture::doneOn("o-timed", "2025-03-14", "2025-03-14");
    timed.appointmentTime = "16:00";
    store(task("t-ficus"), {timed, ActionFixture::doneOn("o-untimed", "2025-03-13", "2025-03-13")});
    addEvent("Standup", parisTime("2025-03-14", 8), parisTime("2025-03-14", 9));

    const std::vector<GridBlock> blocks = gridBlocks(*model, day("2025-03-14"));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0].isEvent());
    EXPECT_EQ(blocks[0].title, "Standup");
    EXPECT_EQ(blocks[1].id, "appointment-t-once");
    EXPECT_TRUE(blocks[1].once);
    EXPECT_EQ(blocks[2].id, "done-o-timed");
    EXPECT_EQ(blocks[2].start, WallTime{16 * 60});
    EXPECT_EQ(blocks[2].end, WallTime{17 * 60});
    EXPECT_TRUE(blocks[2].done());
    EXPECT_TRUE(gridBlocks(*model, day("2025-03-13")).empty())
        << "a completion without a time belongs to the whole-day rows";
}

// Occurrences of one series that overlap one another each make a block, as separate
// events do, and are each drawn where the column has room or counted where it has not.
TEST_F(GridBlocksTest, EachOccurrenceOfASeriesOverlappingItselfIsDrawnOrCounted) {
    const CalendarDate friday = day("2025-03-14");
    // Fifteen hours each evening and morning: Thursday's covers Friday until 11:00, and
    // Friday's runs from 8:00 to 23:00.
    StoreEvent conference;
    conference.calendarId = "cal-work";
    conference.title = "Conference";
    conference.start = parisTime("2025-03-13", 20);
    conference.end = parisTime("2025-03-14", 11);
    // Thursday's occurrence starts the evening before and still covers Friday's morning, so it
    // overlaps Friday's own from 8:00 to 11:00.
    calendars->addSeries(conference, {parisTime("2025-03-13", 20), parisTime("2025-03-14", 8)});
    addEvent("Standup", parisTime("2025-03-14", 9), parisTime("2025-03-14", 9, 30));
    // Beside Friday's occurrence only: it steps aside all the same.
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(friday, "18:00"), "t-dentist"));

    const std::vector<GridBlock> blocks = gridBlocks(*model, friday);
    ASSERT_EQ(blocks.size(), 4u) << "both occurrences, the standup and the booking";
    for (const double width : {100.0, 300.0}) {
        const PlacedColumn placed = placeBlocks(blocks, 46, width, {8, 20}, 13, {24, 24});
        // Drawn events and those counted in overflows are added up. Two occurrences and the
        // standup must give 3 at either width, so none is lost and none is both drawn and counted.
        std::int64_t events = 0;
        for (const PlacedBlock& each : placed.blocks)
            events += each.block.isEvent() ? 1 : 0;
        for (const LaneOverflow& overflow : placed.overflows)
            events += overflow.count;
        EXPECT_EQ(events, 3) << width << ": each event drawn or counted";
        ASSERT_FALSE(placed.blocks.empty());
        // The booking is placed last, which lets back() find it. For a column 300 wide it has to
        // start beyond 46 + 180 = 226, to the right of the events.
        EXPECT_TRUE(placed.blocks.back().block.appointment()) << width;
        EXPECT_GT(placed.blocks.back().frame.x, 46 + width * 0.6) << "the thing steps aside";
    }
    const PlacedColumn wide = placeBlocks(blocks, 46, 300, {8, 20}, 13, {24, 24});
    EXPECT_EQ(wide.blocks.size(), 4u) << "a wide column draws them all";
    EXPECT_TRUE(wide.overflows.empty());
}

// A day of 150 occurrences of one series covering it: the week grid is given the blocks
// of the first and a hundred repeats, with the minutes of the others, and lays them out as
// it lays out all of them.
TEST_F(GridBlocksTest, AColumnWithoutTheRepeatsLeftOutIsPlacedAsWithThem) {
    const CalendarDate friday = day("2025-03-14");
    StoreEvent stretch;
    stretch.calendarId = "cal-family";
    stretch.title = "Stretch";
    stretch.start = parisTime("2025-03-14", 8);
    // Each occurrence lasts 200 days and the earliest starts 149 days before Friday, so all 150
    // reach into the day. The loop counts down to keep the starts in ascending order.
    stretch.end = *stretch.start + std::chrono::days{200};
    std::vector<Instant> starts;
    for (int back = 149; back >= 0; --back)
        starts.push_back(*stretch.start - std::chrono::days{back});
    calendars->addSeries(stretch, starts);
    addEvent("Standup", parisTime("2025-03-14", 9), parisTime("2025-03-14", 9, 30));
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(friday, "18:00"), "t-dentist"));

    const std::vector<GridBlock> all = gridBlocks(*model, friday);
    const ColumnBlocks column = columnBlocks(*model, friday);
    // 150 occurrences, the standup and the booking make 152. The column keeps 101 of the
    // occurrences and so 103 blocks, and the other 49 are handed over separately.
    ASSERT_EQ(all.size(), 152u);
    ASSERT_EQ(column.blocks.size(), 103u) << "the first, 100 repeats, the standup, the booking";
    ASSERT_EQ(column.leftOutEvents.size(), 49u);
    for (const double width : {100.0, 300.0, 1200.0}) {
        const PlacedColumn placed = placeBlocks(all, 46, width, {8, 20}, 13, {24, 24});
        // The events left out are passed along, so they still count in the lanes and overflows
        // although they have no blocks. Without them the layout would be worked out for a less
        // crowded day.
        const PlacedColumn standing =
            placeBlocks(column.blocks, 46, width, {8, 20}, 13, {24, 24}, column.leftOutEvents);
        ASSERT_EQ(standing.blocks.size(), placed.blocks.size()) << width;
        // Compared index by index, so the order of the placed blocks must match as well as their
        // frames. The sizes are asserted first, which keeps the index within both lists.
        for (std::size_t index = 0; index < placed.blocks.size(); ++index) {
            EXPECT_EQ(standing.blocks[index].block, placed.blocks[index].block) << width;
            EXPECT_EQ(standing.blocks[index].frame, placed.blocks[index].frame)
                << width << " " << placed.blocks[index].block.id;
        }
        EXPECT_EQ(standing.overflows, placed.overflows) << width;
        EXPECT_GT(standing.blocks.back().frame.x, 46 + width * 0.6) << "the thing steps aside";
    }
}

TEST(ComesBack, OnceAndAnchorsWithoutRenewalHappenOnce) {
    // An interval of one month comes back by itself. For an anchor the last argument decides: with
    // the same name and month, true comes back and false happens once.
    const DateDuration month = DateDuration::make(0, 1, 0, 0);
    EXPECT_TRUE(comesBack(Schedule::interval(month)));
    EXPECT_TRUE(comesBack(Schedule::anchor("birthday", month, true)));
    EXPECT_FALSE(comesBack(Schedule::anchor("birthday", month, false)));
    EXPECT_FALSE(comesBack(Schedule::once()));
}

} // namespace
} // namespace norvalle
