/*
 * Checks what Derived::build gathers from a state, a listing and two link maps: the open bookings
 * with the keys that find them, the hidden and linked event identifiers, the slots by day, the
 * done slots, and when an earlier walk over the occurrences is taken over. A test first fills the
 * fixture's state, links and listing, then calls build() once, which hands over a copy of the
 * listing; changes made after that are not in the result under test. The last test runs the
 * grouping and indexing helpers on plain values, without the fixture.
 */
#include "app/model/agenda/DerivedAgenda.hpp"

#include "app/model/agenda/DerivedIndexes.hpp"
#include "tests/app/model/state/ActionFixture.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A small book: things, occurrences and own events, with the listing the test gives.
class DerivedAgendaTest : public ::testing::Test {
public:
    GlobalState state;
    BookingLinks bookingLinks;
    CopyPass::Links copyLinks;
    Listing listing;

    // The id serves as the title too. An id already in the state is replaced, and the reference
    // returned leads to the stored value, so a test can go on editing the thing in place.
    Tracker& addThing(const char* id, TrackerState thingState = TrackerState::active) {
        Tracker thing =
            ActionFixture::thing(id, id, Schedule::interval(DateDuration::make(0, 1, 0, 0)));
        thing.state = thingState;
        return state.trackers.insert_or_assign(id, Stamped<Tracker>(thing, "s", "d"))
            .first->second.value;
    }

    // Sets only the id and the day. A test adds an outcome, an event id or a uid through the
    // returned reference, which is the occurrence inside the stored record and not a copy.
    Occurrence& addBooking(const char* id, const char* trackerId, const char* on,
                           const char* stamp = "2025-03-01T00:00:00.000Z") {
        Occurrence occurrence;
        occurrence.id = id;
        occurrence.appointmentDate = day(on);
        return state.occurrences
            .insert_or_assign(id, Stamped<OccurrenceRecord>({trackerId, occurrence}, stamp, "d"))
            .first->second.value.occurrence;
    }

    Event& addOwnEvent(const char* id) {
        Event event;
        event.id = id;
        event.title = id;
        event.allDay = true;
        // One whole day, the same day most tests give their first booking.
        event.startDate = event.endDate = day("2025-03-20");
        return state.events.insert_or_assign(id, Stamped<Event>(event, "s", "d"))
            .first->second.value;
    }

    Derived build() {
        // The nine o'clock here (minute 540) is the start given to an appointment without a
        // readable time. 4 and 2 are the state revision and the links revision. The walk over the
        // occurrences, the last member of Sources, is left out, so the build makes its own.
        return Derived::build({state, std::make_shared<const Listing>(listing), bookingLinks,
                               copyLinks, WallTime{9 * 60}, 4, 2, day("2025-03-14")});
    }
};

TEST_F(DerivedAgendaTest, OpenBookingsAreThoseOfActiveThingsAndEveryKeyFindsThem) {
    addThing("t-active");
    addThing("t-paused", TrackerState::paused);
    Occurrence& booked = addBooking("o-1", "t-active", "2025-03-20");
    // From here one booking gets five ways in: its own event, that event's local copy, its linked
    // calendar event, and a uid on each side.
    booked.eventId = "own-1";
    booked.calendarEventUid = "uid-booking";
    // Reached in two steps: the booking names own-1, and own-1 carries the uid of its copy.
    addOwnEvent("own-1").copyUid = "uid-copy";
    // Copy links are keyed by the own event's id, booking links by the occurrence's id. Mixing the
    // two would leave local-copy or ev-booking without a booking.
    copyLinks["own-1"] =
        CopyPass::Link{"local-copy", "cal", std::nullopt, std::nullopt, std::nullopt};
    bookingLinks["o-1"] = BookingLink{"ev-booking", "cal", std::nullopt, std::nullopt};
    addBooking("o-2", "t-paused", "2025-03-21");
    // An outcome closes an occurrence even though its thing is active, while o-2 has no outcome
    // but a paused thing. Each fails one of the two conditions for an open booking.
    Occurrence& done = addBooking("o-3", "t-active", "2025-03-02");
    done.outcome = Outcome::done;

    const Derived derived = build();
    ASSERT_EQ(derived.openBookings.size(), 1u) << "a paused thing has no open booking";
    EXPECT_EQ(derived.openBookings[0].occurrence.id, "o-1");
    // The stamp of the stored record travels with the booking as its updatedAt.
    EXPECT_EQ(derived.openBookings[0].updatedAt, "2025-03-01T00:00:00.000Z");
    EXPECT_THAT(derived.bookingByTracker, ::testing::SizeIs(1));
    for (const char* key : {"own-1", "local-copy", "ev-booking"})
        EXPECT_EQ(derived.bookingByEventId.at(key).occurrence.id, "o-1") << key;
    for (const char* key : {"uid-copy", "uid-booking"})
        EXPECT_EQ(derived.bookingByUid.at(key).occurrence.id, "o-1") << key;
    EXPECT_EQ(derived.revision, 4);
    EXPECT_EQ(derived.linksRevision, 2);
    EXPECT_EQ(derived.today, day("2025-03-14"));
}

TEST_F(DerivedAgendaTest, ALaterBookingReplacesAnEarlierOneOnTheSameKey) {
    addThing("t-1");
    // Both bookings share the thing and the uid, so two maps meet a second value for a key. o-b
    // comes later by id as well as by day, and it must replace o-a in both.
    addBooking("o-a", "t-1", "2025-03-20").calendarEventUid = "uid-shared";
    addBooking("o-b", "t-1", "2025-03-27").calendarEventUid = "uid-shared";
    const Derived derived = build();
    EXPECT_EQ(derived.bookingByTracker.at("t-1").occurrence.id, "o-b");
    EXPECT_EQ(derived.bookingByUid.at("uid-shared").occurrence.id, "o-b");
}

TEST_F(DerivedAgendaTest, AUidWithoutLinkIsStillKnown) {
    addThing("t-1");
    Occurrence& past = addBooking("o-1", "t-1", "2025-03-01");
    // The outcome takes this occurrence out of the open bookings, but its uid has to stay in
    // linkedUids, which is gathered from open and closed occurrences alike.
    past.outcome = Outcome::done;
    past.calendarEventUid = "uid-old";
    addBooking("o-2", "t-1", "2025-03-20").calendarEventUid = "uid-open";
    const Derived derived = build();
    EXPECT_TRUE(derived.bookingByUid.contains("uid-open"));
    EXPECT_EQ(derived.linkedUids, (std::set<std::string>{"uid-old", "uid-open"})) << "open or not";
    // Neither occurrence names an own event or has a link, so there is no event id to collect.
    EXPECT_THAT(derived.linkedIds, IsEmpty());
}

TEST_F(DerivedAgendaTest, EventsMirroringMaskedOccurrencesAreHidden) {
    addThing("t-1");
    Occurrence& booked = addBooking("o-1", "t-1", "2025-03-20");
    booked.eventId = "own-1";
    booked.calendarEventUid = "uid-booking";
    addOwnEvent("own-1").copyUid = "uid-copy";
    copyLinks["own-1"] =
        CopyPass::Link{"local-copy", "cal", std::nullopt, std::nullopt, std::nullopt};
    bookingLinks["o-1"] = BookingLink{"ev-booking", "cal", std::nullopt, std::nullopt};
    // The counterpart: linked in the same way but not masked. Its identifiers must turn up among
    // the linked ids and stay out of both hidden sets.
    addBooking("o-unmasked", "t-1", "2025-03-27").calendarEventUid = "uid-unmasked";
    bookingLinks["o-unmasked"] = BookingLink{"ev-unmasked", "cal", std::nullopt, std::nullopt};
    // Masking is given by occurrence id; the build has to follow the links from there to each
    // event that mirrors it.
    listing.display.masked = {"o-1"};

    const Derived derived = build();
    // own-1 comes from the occurrence's eventId, local-copy from the copy link of own-1, and
    // ev-booking from the booking link of o-1.
    EXPECT_EQ(derived.hiddenIds, (std::set<std::string>{"ev-booking", "local-copy", "own-1"}));
    EXPECT_EQ(derived.hiddenUids, (std::set<std::string>{"uid-booking", "uid-copy"}));
    EXPECT_EQ(derived.linkedIds,
              (std::set<std::string>{"ev-booking", "ev-unmasked", "local-copy", "own-1"}));
}

TEST_F(DerivedAgendaTest, SlotsFollowTheListingAndAnUnreadableTimeIsAWholeDayAtTheDefaultStart) {
    Tracker timed = addThing("t-timed");
    Tracker untimed = addThing("t-untimed");
    Tracker unplanned = addThing("t-unplanned");
    Cycle at10;
    at10.appointmentDate = day("2025-03-20");
    at10.appointmentTime = "10:30";
    Cycle unreadable;
    unreadable.appointmentDate = day("2025-03-20");
    unreadable.appointmentTime = "half past";
    // The untimed thing stands before the timed one, against the order of their ids, so the check
    // on placed[0] can tell the listing's order from an order by id. The unplanned thing has a
    // cycle without a day and must give no slot.
    listing = Listing::of({{untimed, unreadable}, {unplanned, Cycle{}}, {timed, at10}}, {}, {}, {});

    const Derived derived = build();
    ASSERT_EQ(derived.slotsByDay.size(), 1u);
    const auto& placed = derived.slotsByDay.at(day("2025-03-20"));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].entry.tracker().id, "t-untimed") << "in the listing's order";
    EXPECT_EQ(placed[0].start, WallTime{9 * 60});
    EXPECT_TRUE(placed[0].isWholeDay);
    // Minutes since midnight: 10 * 60 + 30 = 630.
    EXPECT_EQ(placed[1].start, WallTime{10 * 60 + 30});
    EXPECT_FALSE(placed[1].isWholeDay);
    EXPECT_EQ(placed[1].identity(), "appointment-t-timed");
}

TEST_F(DerivedAgendaTest, DoneSlotsNeedTheirThingAndTheFirstOfAnOccurrenceWins) {
    Tracker& once = addThing("t-once");
    // The schedules are set in the state before the entries are filled from it below; a later
    // change would not reach the listing.
    once.rule.schedule = Schedule::once();
    // The last argument says whether the anchor renews. Without renewal the thing counts as done
    // once, like Schedule::once.
    addThing("t-anchor").rule.schedule =
        Schedule::anchor("expiry", DateDuration::make(0, 0, 0, 1), false);
    addThing("t-renew").rule.schedule =
        Schedule::anchor("expiry", DateDuration::make(0, 0, 0, 1), true);
    std::vector<Entry> entries;
    for (const char* id : {"t-once", "t-anchor", "t-renew"})
        entries.push_back({state.trackers.at(id).value, Cycle{}});
    listing = Listing::of(std::move(entries), {}, {}, {});
    // Each row is an occurrence, its thing, the day and the time. o-1 appears twice under
    // different things and days, and t-gone has no entry in the listing.
    listing.display.done = {{"o-1", "t-once", day("2025-03-10"), "08:15"},
                            {"o-2", "t-gone", day("2025-03-10"), std::nullopt},
                            {"o-3", "t-anchor", day("2025-03-10"), "late"},
                            {"o-1", "t-renew", day("2025-03-11"), std::nullopt}};

    const Derived derived = build();
    const std::vector<DoneSlot> tenth = derived.done.on(day("2025-03-10"));
    ASSERT_EQ(tenth.size(), 2u) << "a deleted thing has no done slot";
    EXPECT_EQ(tenth[0].occurrenceId, "o-1");
    EXPECT_EQ(tenth[0].start, WallTime{8 * 60 + 15});
    EXPECT_TRUE(tenth[0].once);
    EXPECT_EQ(tenth[1].occurrenceId, "o-3");
    EXPECT_EQ(tenth[1].start, std::nullopt) << "a time that does not read";
    EXPECT_TRUE(tenth[1].once) << "anchored without renewal";
    // The lists by day keep the second o-1, although the lookup by occurrence gives only the
    // first.
    EXPECT_FALSE(derived.done.on(day("2025-03-11")).at(0).once);
    EXPECT_THAT(derived.done.on(day("2025-03-12")), IsEmpty());
    EXPECT_EQ(derived.done.of("o-1")->trackerId, "t-once") << "the first one wins";
    EXPECT_EQ(derived.done.of("o-1")->identity(), "done-o-1");
    EXPECT_FALSE(derived.done.of("o-2")) << "its thing is not listed";
    // The latest slot is sought by thing, so this finds the o-1 row of 11 March that of("o-1")
    // passes over.
    EXPECT_EQ(derived.done.latest("t-renew")->day, day("2025-03-11"));
    EXPECT_FALSE(derived.done.latest("t-gone"));
}

TEST_F(DerivedAgendaTest, AWalkOverTheOccurrencesIsTakenOverOnlyWhenItIsOfTheStateRevision) {
    addThing("t-1");
    addBooking("o-1", "t-1", "2025-03-20");
    // The walk handed over covers no occurrences but is marked with revision 4, so it contradicts
    // the state on purpose. An empty result can then only mean that the walk was used and the
    // state was not read again.
    Derived::Sources sources{state,
                             std::make_shared<const Listing>(listing),
                             bookingLinks,
                             copyLinks,
                             WallTime{9 * 60},
                             4,
                             2,
                             day("2025-03-14"),
                             std::make_shared<const OccurrenceScan>(OccurrenceScan::of({}, 4))};
    EXPECT_THAT(Derived::build(sources).openBookings, IsEmpty())
        << "the walk of revision 4 stands for the state";
    // Only the revision of the sources moves on; the walk still says 4. The mismatch must lead to
    // a new walk, which finds o-1 and carries revision 5.
    sources.revision = 5;
    const Derived rebuilt = Derived::build(sources);
    EXPECT_EQ(rebuilt.openBookings.size(), 1u) << "another revision is walked again";
    EXPECT_EQ(rebuilt.occurrences->revision, 5);
}

TEST(DerivedIndexes, GroupingKeepsOrderAndIndexingKeepsTheFirst) {
    struct Item {
        CalendarDate day;
        int value;
    };
    EXPECT_THAT(groupByDay(std::vector<Item>{}), IsEmpty());
    // The two items of 2 March are parted by one of 1 March, so the group must gather them and
    // still keep 1 before 3.
    const auto grouped = groupByDay(
        std::vector<Item>{{day("2025-03-02"), 1}, {day("2025-03-01"), 2}, {day("2025-03-02"), 3}});
    std::vector<int> second;
    for (const Item& item : grouped.at(day("2025-03-02")))
        second.push_back(item.value);
    EXPECT_THAT(second, ElementsAre(1, 3));
    std::map<std::string, int> index{{"a", 0}};
    // "a" is in the index beforehand and keeps 0. "b" is new and takes 2, and the 3 that follows
    // is dropped.
    indexKeepingFirst<int>({{"a", 1}, {"b", 2}, {"b", 3}}, index);
    EXPECT_EQ(index, (std::map<std::string, int>{{"a", 0}, {"b", 2}}));
    std::set<std::string> set{"x"};
    insertAll({"x", "y"}, set);
    EXPECT_EQ(set, (std::set<std::string>{"x", "y"}));
}

} // namespace
} // namespace norvalle
