#include "app/model/agenda/CalendarDayReads.hpp"

#include "app/model/agenda/AgendaPeriod.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

EventsByDay oneEventEach(const std::vector<CalendarDate>& days) {
    EventsByDay events;
    for (CalendarDate each : days) {
        AgendaEvent event;
        event.id = "event";
        events.emplace(each, DayEvents{event});
    }
    return events;
}

// Steps one week at a time as the agenda does: what is near is kept, what is held is let go
// only past the bound, and a shown day's events stay with whoever holds them.
TEST(CalendarDayReads, SteppingManyWeeksHoldsOnlyTheDaysNearThoseShown) {
    CalendarDayReads reads;
    CalendarDate focused = day("2024-01-03");
    const auto firstWeek = AgendaPeriod::weekDays(focused);
    DayEvents shownFirst;
    const std::size_t bound = 7 + 2 * CalendarDayReads::keptDays;
    for (int step = 0; step < 80; ++step) {
        const auto week = AgendaPeriod::weekDays(focused);
        reads.keepNear(week.front(), week.back());
        reads.answered(week, oneEventEach(week), reads.ask(reads.toAsk(week)), true);
        if (step == 0)
            shownFirst = *reads.held(week.front());
        EXPECT_LE(reads.size(), bound) << "after " << step + 1 << " weeks";
        focused = focused.addingDays(7);
    }
    EXPECT_EQ(reads.held(firstWeek.front()), nullptr) << "80 weeks back is let go";
    EXPECT_EQ(reads.toAsk(firstWeek), firstWeek) << "and read again when shown again";
    EXPECT_EQ(shownFirst.all().size(), 1u) << "what a view took stays whole";

    const auto last = AgendaPeriod::weekDays(focused.addingDays(-7));
    const auto nine = AgendaPeriod::weekDays(focused.addingDays(-7 * 9));
    reads.keepNear(last.front(), last.back());
    EXPECT_NE(reads.held(nine.front()), nullptr) << "eight weeks back is near";
    EXPECT_TRUE(reads.readSinceChange(nine));
}

// What is read ahead of a step, the next and the previous day, week or month grid, lies
// within the days kept around those shown, for every day of a leap year and the next.
TEST(CalendarDayReads, ThePeriodsAStepReachesAreKept) {
    const CalendarDate today = day("2024-01-01");
    for (AgendaMode mode : {AgendaMode::day, AgendaMode::week, AgendaMode::month}) {
        for (CalendarDate focused = today; focused < day("2026-01-01");
             focused = focused.addingDays(1)) {
            const auto shown = AgendaPeriod::shownDays(mode, focused);
            for (CalendarDate near : AgendaPeriod::neighbourFocuses(mode, focused, today)) {
                const auto reached = AgendaPeriod::shownDays(mode, near);
                ASSERT_GE(reached.front(), shown.front().addingDays(-CalendarDayReads::keptDays))
                    << "from " << focused.description();
                ASSERT_LE(reached.back(), shown.back().addingDays(CalendarDayReads::keptDays))
                    << "from " << focused.description();
            }
        }
    }
}

} // namespace
} // namespace norvalle
