#include "app/agenda/GridBlocks.hpp"

#include "app/agenda/BlockLanes.hpp"
#include "app/agenda/ComesBack.hpp"
#include "tests/app/agenda/AgendaFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

class GridBlocksTest : public AgendaFixture {};

TEST_F(GridBlocksTest, AnAppointmentTakesItsBookingEventsTimesColourAndSourceOnceLinked) {
    store(appointment("t-dentist"));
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
    linkBooking("t-dentist", eventId);
    blocks = gridBlocks(*model, day("2025-03-15"));
    ASSERT_EQ(blocks.size(), 1u) << "the linked event is no block of its own";
    EXPECT_EQ(blocks[0].start, WallTime{14 * 60 + 30});
    EXPECT_EQ(blocks[0].end, WallTime{15 * 60 + 15});
    EXPECT_EQ(blocks[0].color, "#00ff00");
    ASSERT_TRUE(blocks[0].source);
    EXPECT_EQ(blocks[0].source->eventIdentifier, eventId);
}

TEST_F(GridBlocksTest, EventsComeFirstThenAppointmentsThenTimedCompletions) {
    store(ActionFixture::thing("t-once", "Passport", Schedule::once()));
    ASSERT_TRUE(model->applyAction(Action::book(day("2025-03-14"), "11:00"), "t-once"));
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

// The week grid is given a day's blocks with the occurrences that fold into an earlier one
// of their series already left out, and lays them out as it lays out all of them.
TEST_F(GridBlocksTest, AColumnWithoutItsFoldedOccurrencesIsPlacedAsWithThem) {
    const CalendarDate friday = day("2025-03-14");
    // Fifteen hours each evening and morning: Thursday's covers Friday until 11:00, and
    // Friday's, from 8:00 to 23:00, folds into it.
    StoreEvent conference;
    conference.calendarId = "cal-work";
    conference.title = "Conference";
    conference.start = parisTime("2025-03-13", 20);
    conference.end = parisTime("2025-03-14", 11);
    calendars->addSeries(conference, {parisTime("2025-03-13", 20), parisTime("2025-03-14", 8)});
    addEvent("Standup", parisTime("2025-03-14", 9), parisTime("2025-03-14", 9, 30));
    // Beside the folded occurrence only: it steps aside all the same.
    store(appointment("t-dentist"));
    ASSERT_TRUE(model->applyAction(Action::book(friday, "18:00"), "t-dentist"));

    const std::vector<GridBlock> all = gridBlocks(*model, friday);
    const ColumnBlocks column = columnBlocks(*model, friday);
    ASSERT_EQ(all.size(), 4u);
    ASSERT_EQ(column.blocks.size(), 3u) << "the folded occurrence makes no block";
    EXPECT_EQ(column.foldedEvents, (std::vector<CoveredMinutes>{{8 * 60, 23 * 60}}));
    for (const double width : {100.0, 300.0}) {
        const PlacedColumn placed = placeBlocks(all, 46, width, {8, 20}, 13, {24, 24});
        const PlacedColumn standing =
            placeBlocks(column.blocks, 46, width, {8, 20}, 13, {24, 24}, column.foldedEvents);
        ASSERT_EQ(standing.blocks.size(), placed.blocks.size()) << width;
        for (std::size_t index = 0; index < placed.blocks.size(); ++index) {
            EXPECT_EQ(standing.blocks[index].block, placed.blocks[index].block) << width;
            EXPECT_EQ(standing.blocks[index].frame, placed.blocks[index].frame)
                << width << " " << placed.blocks[index].block.id;
        }
        EXPECT_EQ(standing.overflows, placed.overflows) << width;
        EXPECT_GT(standing.blocks.back().frame.x, 46 + width * 0.2) << "the thing steps aside";
    }
}

TEST(ComesBack, OnceAndAnchorsWithoutRenewalHappenOnce) {
    const DateDuration month = DateDuration::make(0, 1, 0, 0);
    EXPECT_TRUE(comesBack(Schedule::interval(month)));
    EXPECT_TRUE(comesBack(Schedule::anchor("birthday", month, true)));
    EXPECT_FALSE(comesBack(Schedule::anchor("birthday", month, false)));
    EXPECT_FALSE(comesBack(Schedule::once()));
}

} // namespace
} // namespace norvalle
