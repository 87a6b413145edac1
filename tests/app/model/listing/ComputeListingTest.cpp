/*
 * Checks computeListing without a model: a state and a moment go in, a listing and the refusals
 * come out. Each test builds a small state and looks at parts that have to agree with each other,
 * such as the ordered entries, the lookup by id, the lists and the done occurrences.
 */
#include "app/model/listing/ComputeListing.hpp"

#include "tests/app/model/listing/ListingThings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listing_things;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The title is joined to the id because two records can share an id, and the title then tells
// which of them stands where.
std::vector<std::string> entryIds(const Listing& listing) {
    std::vector<std::string> ids;
    for (const Entry& entry : listing.entries)
        ids.push_back(entry.tracker().id + ":" + entry.tracker().title);
    return ids;
}

ComputedListing compute(const GlobalState& state, LocalDateTime now = friday) {
    return computeListing(state, ThingIndex(state), now);
}

TEST(ComputeListing, EntriesComeInTheAgendaOrderNotTheIdOrder) {
    GlobalState state;
    Occurrence marked = open("e-1");
    marked.bookmarkedOn = day("2025-03-01");
    put(state, thing("a", "Alpha", "zoe"));
    put(state, thing("b", "Zed"));
    put(state, thing("c", "Beta", "amy"));
    put(state, thing("d", "Alpha", "amy"));
    put(state, thing("e", "Last by id"), {marked});

    const Listing listing = compute(state).listing;
    // Bookmarked first; then, with equal urgency and due day, no person before a
    // person, and by title within one person.
    EXPECT_THAT(entryIds(listing),
                ElementsAre("e:Last by id", "b:Zed", "d:Alpha", "c:Beta", "a:Alpha"));
    EXPECT_EQ(listing.lists.year, (std::vector<std::string>{"e", "b", "d", "c", "a"}));
    // Addresses are compared: the lookup must lead to the element inside this listing's own
    // entries, not to an equal copy.
    for (const Entry& entry : listing.entries)
        EXPECT_EQ(listing.entry(entry.tracker().id), &entry) << entry.tracker().id;
}

// b has a done, an open and a booked occurrence, so it could turn up among the done ones, the
// planned, the masked or the next times if any of them missed its refusal. a and c show that the
// things around it are listed as usual.
TEST(ComputeListing, AThingTheEngineRefusesIsLeftOutOfEveryPartAlone) {
    GlobalState state;
    put(state, thing("a", "Listed"), {doneAt("a-1", "2025-02-10")});
    // Two open occurrences: the engine refuses the thing.
    put(state, thing("b", "Refused"),
        {doneAt("b-1", "2025-02-11"), open("b-2"), bookedFor("b-3", "2025-03-14", "15:00")});
    put(state, thing("c", "Booked"), {bookedFor("c-1", "2025-03-14", "16:00")});

    const ComputedListing computed = compute(state);
    const Listing& listing = computed.listing;
    EXPECT_THAT(computed.refusals, ElementsAre(ListingRefusal{"b", "open_occurrence_exists"}));
    EXPECT_THAT(entryIds(listing), ElementsAre("a:Listed", "c:Booked"));
    EXPECT_EQ(listing.entry("b"), nullptr);
    EXPECT_EQ(listing.lists.year, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(listing.lists.planned, (std::vector<std::string>{"c"}));
    std::vector<std::string> doneIds;
    for (const BookingEvents::Done& done : listing.display.done)
        doneIds.push_back(done.occurrenceId);
    EXPECT_THAT(doneIds, ElementsAre("a-1"));
    EXPECT_THAT(listing.display.masked, ElementsAre("a-1", "c-1"));
    EXPECT_EQ(listing.nextTimes.count("b"), 0u);
}

// The next cycle is worked out as if the appointment had been kept: its day, 20 March, becomes the
// last done day and no appointment is left. The thing's own entry still shows the booking.
TEST(ComputeListing, OnlyABookedThingHasACycleAfterItsAppointment) {
    GlobalState state;
    put(state, thing("booked", "Dentist"), {bookedFor("booked-1", "2025-03-20", "09:00")});
    put(state, thing("free", "Barber"));

    const Listing listing = compute(state).listing;
    ASSERT_EQ(listing.nextTimes.size(), 1u);
    const Cycle& after = listing.nextTimes.at("booked");
    EXPECT_EQ(after.lastDoneOn, day("2025-03-20"));
    EXPECT_FALSE(after.appointmentDate);
    EXPECT_EQ(listing.entry("booked")->cycle().status, Status::booked);
    EXPECT_EQ(listing.entry("free")->cycle().status, Status::overdue);
}

// A booking holds through the whole of its minute. At 14:30, minute 870 of the day, it is still
// booked; at minute 871 it has passed, and its occurrence counts among the done ones.
TEST(ComputeListing, TheTimeOfDayDecidesWhetherTodaysAppointmentHasPassed) {
    GlobalState state;
    put(state, thing("a", "Dentist"), {bookedFor("a-1", "2025-03-14", "14:30")});
    struct Case {
        const char* name;
        std::int64_t minutes;
        Status status;
        std::size_t done;
    } cases[] = {
        {"before", 14 * 60 + 10, Status::booked, 0},
        {"in its minute", 14 * 60 + 30, Status::booked, 0},
        {"the minute after", 14 * 60 + 31, Status::scheduled, 1},
    };
    for (const Case& c : cases) {
        const Listing listing = compute(state, {day("2025-03-14"), c.minutes}).listing;
        EXPECT_EQ(listing.entry("a")->cycle().status, c.status) << c.name;
        EXPECT_EQ(listing.display.done.size(), c.done) << c.name;
    }
}

// Alpha is stored under the later key but comes first by title. The lookup goes by the order of
// the entries, not of the keys, so the shared id leads to Alpha and has a single place in byId.
TEST(ComputeListing, OfTwoRecordsWithOneIdTheFirstEntryIsFoundById) {
    GlobalState state;
    put(state, thing("same", "Beta"), {}, "key-1");
    put(state, thing("same", "Alpha"), {}, "key-2");

    const Listing listing = compute(state).listing;
    EXPECT_THAT(entryIds(listing), ElementsAre("same:Alpha", "same:Beta"));
    EXPECT_EQ(listing.entry("same")->tracker().title, "Alpha");
    EXPECT_EQ(listing.byId.size(), 1u);
}

// A state without things is no failure: nothing is refused, and the lists equal newly made ones.
TEST(ComputeListing, AnEmptyStateListsNothing) {
    const ComputedListing computed = compute(GlobalState());
    EXPECT_THAT(computed.listing.entries, IsEmpty());
    EXPECT_THAT(computed.refusals, IsEmpty());
    EXPECT_EQ(computed.listing.lists, Lists());
}

} // namespace
} // namespace norvalle
