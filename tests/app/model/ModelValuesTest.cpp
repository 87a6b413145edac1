#include "app/model/state/BookingLink.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/model/state/ThingOrder.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ModelValues, SelectionsAreEqualOnlyInOneCaseWithEqualPayloads) {
    EXPECT_EQ(Selection{Selection::Booking{"a"}}, Selection{Selection::Booking{"a"}});
    EXPECT_NE(Selection{Selection::Booking{"a"}}, Selection{Selection::Band{"a"}});
    EXPECT_NE(Selection{Selection::Done{"a"}}, Selection{Selection::Booking{"a"}});
    AgendaEvent event;
    event.id = "e1";
    event.calendarColor = "#ff0000";
    AgendaEvent recoloured = event;
    recoloured.calendarColor = "#0000ff";
    EXPECT_EQ(Selection{Selection::EventItem{event}}, Selection{Selection::EventItem{event}});
    EXPECT_NE(Selection{Selection::EventItem{event}}, Selection{Selection::EventItem{recoloured}});
}

TEST(ModelValues, BookingLinksDifferingInTheDeletionDayDiffer) {
    const BookingLink link{"e1", std::string("cal"), std::nullopt,
                           BookingLink::Deleted{std::nullopt, CalendarDate::parse("2025-03-01")}};
    BookingLink later = link;
    later.deleted->until = CalendarDate::parse("2025-03-02");
    EXPECT_NE(link, later);
    EXPECT_EQ(link, BookingLink(link));
}

TEST(ModelValues, ThingsAreOrderedByIdentifierAsTextAndStably) {
    std::vector<Tracker> trackers(5);
    const char* ids[] = {"b", "a", "c", "9", "10"};
    for (std::size_t index = 0; index < trackers.size(); ++index)
        trackers[index].id = ids[index];
    trackers.push_back(trackers[1]);
    trackers.back().title = "second a";
    sortTrackersById(trackers);
    std::vector<std::string> order;
    for (const Tracker& tracker : trackers)
        order.push_back(tracker.id);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "9", "a", "a", "b", "c"}));
    EXPECT_EQ(trackers[3].title, "second a") << "equal identifiers keep their order";
}

} // namespace
} // namespace norvalle
