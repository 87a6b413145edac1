#include "app/services/StandingEvents.hpp"

#include "app/services/DayEvents.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace norvalle {
namespace {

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

// A series whose earlier occurrence runs until 11:00 and whose own begins at 8:00, an
// event of its own, and a whole-day event, which the grid leaves to its lane.
std::vector<AgendaEvent> friday() {
    AgendaEvent holiday = piece("holiday", 0, 0);
    holiday.isAllDay = true;
    return {piece("standup", 540, 570), piece("conference", 480, 1380), piece("conference", 0, 660),
            holiday};
}

TEST(StandingEvents, TheRepeatsOfARunPastThoseALaneShowsAreLeftOutWithTheirMinutes) {
    std::vector<AgendaEvent> day = friday();
    EXPECT_EQ(StandingEvents::of(day).places, (std::vector<std::size_t>{0, 1, 2}))
        << "one repeat of the conference stands beside its first";
    EXPECT_TRUE(StandingEvents::of(day).leftOut.empty());

    // A hundred more, each a minute later than the one before: the conference's earlier
    // occurrence then has 101 repeats, of which the latest is left out.
    for (std::int64_t minute = 481; minute <= 580; ++minute)
        day.push_back(piece("conference", minute, 1380));
    const StandingEvents standing = StandingEvents::of(day);
    ASSERT_EQ(standing.places.size(), day.size() - 2) << "all but the whole-day and one";
    EXPECT_EQ(standing.places.back(), day.size() - 2);
    EXPECT_EQ(standing.leftOut, (std::vector<CoveredMinutes>{{580, 1380}}));
}

TEST(StandingEvents, AListWorksThemOutOnceOnAnyThreadAndAChangedListAnew) {
    const DayEvents list(friday());
    // Worked out where the list is made, then read where it is handed.
    const StandingEvents* workedOut = nullptr;
    std::thread maker([&] { workedOut = &list.standing(); });
    maker.join();
    const DayEvents handed = list;
    EXPECT_EQ(&handed.standing(), workedOut) << "a copy shares what was worked out";
    EXPECT_EQ(handed.standing().places, (std::vector<std::size_t>{0, 1, 2}));

    DayEvents changed = handed;
    changed.push_back(piece("conference", 600, 700));
    EXPECT_EQ(changed.standing().places, (std::vector<std::size_t>{0, 1, 2, 4}));

    DayEvents alone(friday());
    EXPECT_EQ(alone.standing().places.size(), 3u);
    alone.eraseIf([](const AgendaEvent& event) { return event.eventIdentifier == "standup"; });
    EXPECT_EQ(alone.standing().places, (std::vector<std::size_t>{0, 1}))
        << "a list changed after its standing events were worked out works them out anew";
}

} // namespace
} // namespace norvalle
