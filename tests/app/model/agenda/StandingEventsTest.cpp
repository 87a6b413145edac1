/*
 * Checks how the pieces of one series that overlap in a day are folded into one standing event,
 * and that the cache over several lists folds a list again only when it is a different one.
 */
#include "app/model/agenda/StandingEvents.hpp"

#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Times are minutes from midnight, so 540 is 9:00. The start is part of the id, which keeps two
// pieces of one series apart while they share an eventIdentifier.
AgendaEvent piece(std::string series, std::int64_t start, std::int64_t end) {
    AgendaEvent event;
    event.id = series + "-" + std::to_string(start);
    event.eventIdentifier = std::move(series);
    event.calendarId = "cal-work";
    event.day = day("2025-03-14");
    event.start = start;
    event.end = end;
    return event;
}

TEST(StandingEvents, AListIsFoldedOnceWhileItIsTheSame) {
    // A series whose earlier occurrence runs until 11:00 and whose own begins at 8:00, an
    // event of its own, and a whole-day event, which the grid leaves to its lane.
    AgendaEvent holiday = piece("holiday", 0, 0);
    holiday.isAllDay = true;
    const DayEvents friday{piece("standup", 540, 570), piece("conference", 480, 1380),
                           piece("conference", 0, 660), holiday};
    const StandingEvents standing = StandingEvents::of(friday);
    // Places are indexes into the list as given: 0 is the standup and 2 the conference piece from
    // 0 to 660. The piece at 1 is folded into it and leaves its minutes, 480 to 1380.
    EXPECT_EQ(standing.places, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(standing.folded, (std::vector<CoveredMinutes>{{480, 1380}}));

    StandingEventsOfLists lists;
    const StandingEvents& first = lists.of(friday);
    EXPECT_EQ(first.places, standing.places);
    const DayEvents shownAgain = friday;
    // Comparing addresses proves that the stored result came back; equal contents would not.
    EXPECT_EQ(&lists.of(shownAgain), &first) << "the same list is not folded again";

    const DayEvents readAgain{piece("standup", 540, 570), piece("conference", 480, 1380),
                              piece("conference", 0, 660), holiday};
    const StandingEvents& another = lists.of(readAgain);
    EXPECT_NE(&another, &first) << "another list is folded, however alike";
    EXPECT_EQ(another.places, standing.places);
}

} // namespace
} // namespace norvalle
