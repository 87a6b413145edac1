/*
 * Checks that a day cut again with the same pieces comes back holding the very list given before,
 * not just an equal one. `share` changes the map passed to it in place and remembers what it gave,
 * so each step here depends on the calls before it.
 */
#include "app/services/GivenDayPieces.hpp"

#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

DayEvents piecesOf(std::initializer_list<const char*> titles) {
    std::vector<AgendaEvent> events;
    for (const char* title : titles) {
        AgendaEvent event;
        // The id follows from the title, so equal titles make equal events and differing titles
        // differing ones.
        event.id = std::string("id-") + title;
        event.title = title;
        events.push_back(event);
    }
    return DayEvents(std::move(events));
}

TEST(GivenDayPieces, ADayCutAgainTheSameTakesTheListGivenBefore) {
    GivenDayPieces given;
    EventsByDay first{{day("2024-03-04"), piecesOf({"Standup", "Lunch"})},
                      {day("2024-03-05"), piecesOf({"Dentist"})}};
    given.share(first);

    EventsByDay again{{day("2024-03-04"), piecesOf({"Standup", "Lunch"})},
                      {day("2024-03-05"), piecesOf({"Dentist", "Cinema"})}};
    given.share(again);
    EXPECT_TRUE(again[day("2024-03-04")].shares(first[day("2024-03-04")]));
    EXPECT_FALSE(again[day("2024-03-05")].shares(first[day("2024-03-05")]))
        << "a day that changed keeps its new list";

    EventsByDay third{{day("2024-03-05"), piecesOf({"Dentist", "Cinema"})}};
    given.share(third);
    EXPECT_TRUE(third[day("2024-03-05")].shares(again[day("2024-03-05")]))
        << "the list last given is the one shared";

    // Days far from those last cut are let go.
    EventsByDay later{{day("2025-03-04"), piecesOf({"Standup"})}};
    given.share(later);
    // Equal to the day in `first`, which is still alive here; only the far-off cut of 2025 in
    // between keeps the two from sharing.
    EventsByDay back{{day("2024-03-04"), piecesOf({"Standup", "Lunch"})}};
    given.share(back);
    EXPECT_FALSE(back[day("2024-03-04")].shares(first[day("2024-03-04")]));
}

} // namespace
} // namespace norvalle
