/*
 * Checks that copies of a DayEvents share one list until a change splits them, and that its two
 * comparisons differ. Equality goes by canonical text, while isIdenticalTo goes by bytes.
 */
#include "app/services/DayEvents.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

AgendaEvent titled(std::string id, std::string title, std::string calendarId = "cal-work") {
    AgendaEvent event;
    event.id = std::move(id);
    event.title = std::move(title);
    event.calendarId = std::move(calendarId);
    return event;
}

TEST(DayEvents, CopiesShareOneListUntilOneOfThemIsChanged) {
    const DayEvents day{titled("a", "Standup"), titled("b", "Swimming", "cal-family")};
    DayEvents copy = day;
    EXPECT_TRUE(copy.shares(day));

    // No event has this title, so the call answers 0 and must not split the copy off.
    EXPECT_EQ(copy.eraseIf([](const AgendaEvent& event) { return event.title == "Dentist"; }), 0u);
    EXPECT_TRUE(copy.shares(day)) << "nothing went: nothing is copied";

    EXPECT_EQ(
        copy.eraseIf([](const AgendaEvent& event) { return event.calendarId == "cal-family"; }),
        1u);
    EXPECT_FALSE(copy.shares(day));
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].id, "a");
    ASSERT_EQ(day.size(), 2u) << "the list the copy shared is left whole";

    DayEvents added = day;
    added.push_back(titled("c", "Concert"));
    EXPECT_EQ(added.size(), 3u);
    EXPECT_EQ(day.size(), 2u);
    EXPECT_EQ(day.at(1).id, "b");

    const auto shared = day.share(1);
    EXPECT_EQ(shared.get(), &day[1]) << "an event handed on is the one in the list";
}

TEST(DayEvents, EqualityIsCanonicalAndIdentityByteForByte) {
    const DayEvents composed{titled("a", "caf\u00e9")};
    // An e followed by U+0301 is canonically the same text as U+00E9, but three bytes in UTF-8
    // where the other is two.
    const DayEvents decomposed{titled("a", "cafe\u0301")};
    EXPECT_EQ(composed, decomposed);
    EXPECT_FALSE(composed.isIdenticalTo(decomposed));
    EXPECT_TRUE(composed.isIdenticalTo(DayEvents{titled("a", "caf\u00e9")}));
    EXPECT_TRUE(DayEvents{}.isIdenticalTo(DayEvents(std::vector<AgendaEvent>{})));
    // The same event twice is not equal to it once, so the number of events counts too.
    EXPECT_NE(composed, (DayEvents{titled("a", "caf\u00e9"), titled("a", "caf\u00e9")}));
}

} // namespace
} // namespace norvalle
