/*
 * Checks equality and order of the values the model compares. Texts count as equal when they are
 * canonically equivalent in Unicode, even if their bytes differ, and this has to hold through
 * nested values such as an event in a selection, a deleted part in a link or a list in a map of
 * days. Each equality is paired with near misses that differ in one real respect, so a comparison
 * that ignores a field fails too. The last test checks the same rule in the sorting of things by
 * identifier.
 */
#include "app/model/agenda/AgendaSlots.hpp"
#include "app/model/agenda/OwnAgendaEvents.hpp"
#include "app/model/calendar/AgendaChangeNotice.hpp"
#include "app/model/state/BookingLink.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/model/state/ThingOrder.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ModelValues, SelectionsAreEqualOnlyInOneCaseWithEqualPayloads) {
    EXPECT_EQ(Selection{Selection::Booking{"a"}}, Selection{Selection::Booking{"a"}});
    // The payloads are the same text, so only the kind of selection can tell these apart.
    EXPECT_NE(Selection{Selection::Booking{"a"}}, Selection{Selection::Band{"a"}});
    EXPECT_NE(Selection{Selection::Done{"a"}}, Selection{Selection::Booking{"a"}});
    AgendaEvent event;
    event.id = "e1";
    event.calendarColor = "#ff0000";
    AgendaEvent recoloured = event;
    recoloured.calendarColor = "#0000ff";
    EXPECT_EQ(Selection{Selection::EventItem{event}}, Selection{Selection::EventItem{event}});
    // The whole event is compared and not just its id: both are e1 and differ only in colour.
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

// "é" as one precomposed letter and as "e" with a combining acute accent.
constexpr const char* composedE = "caf\u00e9";
// In UTF-8 this takes six bytes and the composed form five, so a plain byte comparison would call
// them different.
constexpr const char* decomposedE = "cafe\u0301";

TEST(ModelValues, TextsAreComparedUnderCanonicalEquivalence) {
    AgendaEvent event;
    event.id = "e1";
    event.title = composedE;
    event.location = std::string(composedE);
    AgendaEvent decomposedEvent = event;
    decomposedEvent.title = decomposedE;
    decomposedEvent.location = std::string(decomposedE);
    AgendaEvent otherTitle = event;
    otherTitle.title = "cafe";

    const DoneSlot slot{
        "t-1", "o-1", composedE, "health", false, CalendarDate::parse("2025-03-01"), std::nullopt};
    DoneSlot decomposedSlot = slot;
    decomposedSlot.title = decomposedE;
    decomposedSlot.category = "health";
    // Made from the decomposed slot, which equals the first one, so the start alone must make the
    // difference.
    DoneSlot timedSlot = decomposedSlot;
    timedSlot.start = WallTime{600};

    const BookingLink link{
        composedE, std::string(composedE), std::nullopt,
        BookingLink::Deleted{std::string(composedE), CalendarDate::parse("2025-03-01")}};
    const BookingLink decomposedLink{
        decomposedE, std::string(decomposedE), std::nullopt,
        BookingLink::Deleted{std::string(decomposedE), CalendarDate::parse("2025-03-01")}};
    // Also made from the decomposed link: the spelling must not matter here, and the missing uid
    // must.
    BookingLink uidless = decomposedLink;
    uidless.deleted->uid.reset();

    // The comparisons run while the table is built, with each type's own operator, and the loop
    // below only checks the results. By then a failure would show no more than true against false,
    // so the name is traced to tell which case it was.
    struct Case {
        const char* name;
        bool equal;
        bool expected;
    } cases[] = {
        {"booking selections",
         Selection{Selection::Booking{composedE}} == Selection{Selection::Booking{decomposedE}},
         true},
        {"band selections",
         Selection{Selection::Band{composedE}} == Selection{Selection::Band{decomposedE}}, true},
        {"done selections",
         Selection{Selection::Done{composedE}} == Selection{Selection::Done{decomposedE}}, true},
        {"a booking and a band of one thing",
         Selection{Selection::Booking{composedE}} == Selection{Selection::Band{decomposedE}},
         false},
        {"event selections",
         Selection{Selection::EventItem{event}} == Selection{Selection::EventItem{decomposedEvent}},
         true},
        {"events", event == decomposedEvent, true},
        {"events with other titles", event == otherTitle, false},
        {"done slots", slot == decomposedSlot, true},
        {"done slots, one with a start", slot == timedSlot, false},
        {"booking links", link == decomposedLink, true},
        {"booking links, one without the deleted uid", link == uidless, false},
        {"agenda change notices",
         AgendaChangeNotice{BookingEvents::AgendaChange::toSystem, composedE} ==
             AgendaChangeNotice{BookingEvents::AgendaChange::toSystem, decomposedE},
         true},
        {"agenda change notices of two changes",
         AgendaChangeNotice{BookingEvents::AgendaChange::toSystem, composedE} ==
             AgendaChangeNotice{BookingEvents::AgendaChange::toNorvalle, composedE},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.equal, c.expected);
    }
}

TEST(ModelValues, VisibleEventMapsAreEqualDayByDayUnderCanonicalEquivalence) {
    AgendaEvent event;
    event.id = "e1";
    event.title = composedE;
    AgendaEvent decomposedEvent = event;
    decomposedEvent.title = decomposedE;
    const CalendarDate day = CalendarDate::parse("2025-03-01");
    // Equality goes by day and then by the list under it: the same day with the event in its other
    // spelling is equal, while an added empty day or the same event listed twice is not.
    const OwnAgendaEvents::EventsByDay visible{{day, {event}}};
    EXPECT_EQ(visible, (OwnAgendaEvents::EventsByDay{{day, {decomposedEvent}}}));
    EXPECT_NE(visible, (OwnAgendaEvents::EventsByDay{{day, {event}}, {day.addingDays(1), {}}}))
        << "an empty day differs from no day";
    EXPECT_NE(visible, (OwnAgendaEvents::EventsByDay{{day, {event, event}}}));
}

TEST(ModelValues, ThingsAreOrderedByIdentifierAsTextAndStably) {
    std::vector<Tracker> trackers(5);
    const char* ids[] = {"b", "a", "c", "9", "10"};
    for (std::size_t index = 0; index < trackers.size(); ++index)
        trackers[index].id = ids[index];
    // A second thing with the id "a" goes in last, and its title tells it from the first after
    // sorting.
    trackers.push_back(trackers[1]);
    trackers.back().title = "second a";
    sortTrackersById(trackers);
    std::vector<std::string> order;
    for (const Tracker& tracker : trackers)
        order.push_back(tracker.id);
    // Compared as text, "10" comes before "9" because "1" sorts before "9"; as numbers they would
    // stand the other way round.
    EXPECT_EQ(order, (std::vector<std::string>{"10", "9", "a", "a", "b", "c"}));
    // The two with the id "a" land at places 2 and 3, and the one added later must be at 3.
    EXPECT_EQ(trackers[3].title, "second a") << "equal identifiers keep their order";

    // A decomposed "é" sorts where the letter does, after "f", not where its "e" would.
    std::vector<Tracker> accented(3);
    // The two spellings are put on either side of "caff". By bytes the decomposed one would sort
    // ahead of "caff", as "e" comes before "f", and the two would be torn apart. As equal
    // identifiers they both follow "caff" and stay in the order given, decomposed first.
    accented[0].id = decomposedE;
    accented[1].id = "caff";
    accented[2].id = composedE;
    accented[2].title = "composed";
    sortTrackersById(accented);
    EXPECT_EQ(accented[0].id, "caff");
    EXPECT_EQ(accented[1].id, decomposedE);
    EXPECT_EQ(accented[2].title, "composed") << "canonically equal identifiers keep their order";
}

} // namespace
} // namespace norvalle
