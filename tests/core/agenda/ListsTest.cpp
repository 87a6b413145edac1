/*
 * Checks Engine::lists on small hand-made cases, where each expected list can be worked out by
 * eye. Most tests build listed things with a chosen status and urgency, pass them with a fixed
 * today and compare the resulting ids. Others start from engine inputs, so that the engine works
 * out the cycles, and expect the same lists as from the things made of them. The last test takes
 * the lists through JSON and back. Since the fixtures use the id as title, ids also settle the
 * order of things that are otherwise alike.
 */
#include "core/agenda/Lists.hpp"

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/EngineCycle.hpp"
#include "tests/core/agenda/ListedThingsFixtures.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace listedFixtures;
using Engine::ListedThing;
using Ids = std::vector<std::string>;

const CalendarDate listsToday = day("2025-03-01");

ListedThing booked(std::string id, std::optional<const char*> date,
                   std::optional<std::string> time = {}) {
    ListedThing thing = listed(std::move(id), Status::booked, Urgency::month);
    if (date) {
        thing.cycle.appointmentDate = day(*date);
    }
    thing.cycle.appointmentTime = std::move(time);
    return thing;
}

// Where one thing lands, list by list.
struct Membership {
    // The order of these fields is the order of the values in membershipOf and in the expected
    // rows, which are filled by position. A field added in the middle shifts them all without a
    // compile error.
    bool toPlace, upcoming, bands, coming, moment, planned, estimated, todo, year;
    bool operator==(const Membership&) const = default;
};

bool holds(const Ids& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

Membership membershipOf(const Lists& lists, const std::string& id) {
    const Lists::Todo& t = lists.todo;
    return {holds(lists.toPlace, id),
            holds(lists.upcoming, id),
            holds(lists.bands, id),
            holds(lists.coming.all(), id),
            holds(lists.moment, id),
            holds(lists.planned, id),
            holds(lists.estimated, id),
            holds(t.now, id) || holds(t.month, id) || holds(t.quarter, id) || holds(t.later, id),
            holds(lists.year, id)};
}

TEST(Lists, EachStatusLandsInItsLists) {
    struct Case {
        const char* name;
        ListedThing thing;
        Membership expected;
        // Follows moment: 1 for a thing to place or one that needs input, 0 for the others, a
        // snoozed overdue one included.
        int64_t actionable;
    } cases[] = {
        {"to do now",
         listed("x", Status::toDo, Urgency::now),
         {true, false, true, false, true, false, false, true, true},
         1},
        {"snoozed overdue",
         snoozed(listed("x", Status::overdue, Urgency::month)),
         {false, true, true, true, false, false, true, true, true},
         0},
        {"scheduled this quarter",
         listed("x", Status::scheduled, Urgency::quarter),
         {false, false, false, true, false, false, true, true, true},
         0},
        {"scheduled this month",
         listed("x", Status::scheduled, Urgency::month),
         {false, true, true, true, false, false, true, true, true},
         0},
        {"needs input with urgency",
         listed("x", Status::needsInput, Urgency::now),
         {false, false, false, true, true, false, false, true, true},
         1},
        {"needs input without urgency",
         listed("x", Status::needsInput),
         {false, false, false, false, true, false, false, false, true},
         1},
        {"booked with urgency",
         booked("x", "2025-03-10"),
         {false, false, false, true, false, true, false, true, true},
         0},
        {"ended with urgency",
         listed("x", Status::ended, Urgency::later),
         {false, false, false, true, false, false, true, true, false},
         0},
        {"dismissed without urgency",
         listed("x", Status::dismissed),
         {false, false, false, false, false, false, false, false, false},
         0},
    };
    for (const Case& c : cases) {
        const Lists lists = Engine::lists({c.thing}, listsToday);
        EXPECT_EQ(membershipOf(lists, "x"), c.expected) << c.name;
        EXPECT_EQ(lists.actionable, c.actionable) << c.name;
    }
}

TEST(Lists, OrdersAndCounters) {
    const std::vector<ListedThing> things = {
        listed("scheduledSoon", Status::scheduled, Urgency::month),
        snoozed(bookmarked(listed("snoozedMarked", Status::toDo, Urgency::month))),
        listed("late", Status::overdue, Urgency::late),
        bookmarked(listed("markedNow", Status::toBook, Urgency::now)),
        listed("quarter", Status::scheduled, Urgency::quarter),
        listed("later", Status::scheduled, Urgency::later),
        booked("noTime", "2025-03-05"),
        booked("withTime", "2025-03-05", "08:00"),
        booked("noDay", std::nullopt, "23:00"),
        listed("waiting", Status::needsInput, Urgency::now),
    };
    const Lists lists = Engine::lists(things, listsToday);
    // The bookmark outranks urgency, so markedNow comes before late.
    EXPECT_EQ(lists.toPlace, (Ids{"markedNow", "late"}));
    EXPECT_EQ(lists.upcoming, (Ids{"snoozedMarked", "scheduledSoon"}));
    // A bookmarked upcoming thing follows every bookmarked thing to place.
    EXPECT_EQ(lists.bands, (Ids{"markedNow", "snoozedMarked", "late", "scheduledSoon"}));
    EXPECT_EQ(lists.moment, (Ids{"markedNow", "late", "waiting"}));
    // Without a day a booking counts as today; no time sorts before a time.
    EXPECT_EQ(lists.planned, (Ids{"noDay", "noTime", "withTime"}));
    // Holds whatever is not to be placed now and is upcoming or has an urgency up to month. The
    // bookmark puts snoozedMarked first and the urgency now puts waiting second; the other four
    // tie at month and fall back on their titles, from "noDay" to "withTime".
    EXPECT_EQ(lists.coming.soon,
              (Ids{"snoozedMarked", "waiting", "noDay", "noTime", "scheduledSoon", "withTime"}));
    EXPECT_EQ(lists.coming.quarter, Ids{"quarter"});
    EXPECT_EQ(lists.coming.later, Ids{"later"});
    // What coming holds across its three parts, less waiting and the three bookings.
    EXPECT_EQ(lists.estimated, (Ids{"snoozedMarked", "scheduledSoon", "quarter", "later"}));
    // Takes both late and now, which is why the overdue thing and the waiting one share it.
    EXPECT_EQ(lists.todo.now, (Ids{"markedNow", "late", "waiting"}));
    // Two things to place and one waiting for input.
    EXPECT_EQ(lists.actionable, 3);
    EXPECT_EQ(lists.headline.toPlace, 2);
    EXPECT_EQ(lists.headline.late, 1);
    // Nothing here is ended or dismissed, so year keeps all ten.
    EXPECT_EQ(lists.year.size(), things.size());
}

// Times on one day compare as whole texts, however long; equal ones keep the
// agenda order.
TEST(Lists, PlannedTimesCompareAsWholeTexts) {
    const std::vector<ListedThing> things = {
        booked("deskB", "2025-03-05", "09:30 at the front desk B"),
        booked("deskA", "2025-03-05", "09:30 at the front desk A"),
        booked("first", "2025-03-05", "09:30"),
        booked("second", "2025-03-05", "09:30"),
        booked("earlierDay", "2025-03-04", "23:00"),
    };
    // The day comes first, so 23:00 on the 4th precedes the bookings of the 5th. "09:30" is the
    // start of the desk texts and therefore sorts before them, and the desks differ only in their
    // last letter. "first" and "second" tie on day and time and keep their agenda order, which
    // here comes from the titles.
    EXPECT_EQ(Engine::lists(things, listsToday).planned,
              (Ids{"earlierDay", "first", "second", "deskA", "deskB"}));
}

// Things alike in every other key keep the person and title order, however
// long their texts are and wherever they first differ; equal ones stay in the
// order given.
TEST(Lists, PersonsAndTitlesOrderThingsOfEqualRank) {
    using namespace std::string_literals;
    // The title is a std::string and not a const char*, because one of them ends in a zero byte
    // that a C string would lose.
    struct Thing {
        const char* id;
        std::optional<std::string> contact;
        std::string title;
    } given[] = {
        {"contactB", "contact-aaaaaaaaaaaaaaa-B", "x"},
        {"sameFirst", {}, "Renew the passport of A"},
        {"longB", {}, "Renew the passport of B"},
        {"zeroByte", {}, "Renew\0"s},
        {"decomposed", {}, "e\xCC\x81tude"},
        {"contactA", "contact-aaaaaaaaaaaaaaa-A", "x"},
        {"short", {}, "Renew"},
        {"sameSecond", {}, "Renew the passport of A"},
        {"sameThird", {}, "Renew the passport of A"},
        {"lowercase", {}, "f"},
    };
    std::vector<ListedThing> things;
    for (const Thing& thing : given) {
        // Status, urgency and due day are the same throughout, which leaves only person and title
        // to decide.
        ListedThing listedThing = dueOn(listed(thing.id, Status::toDo, Urgency::now), "2025-03-01");
        listedThing.tracker.contactId = thing.contact;
        listedThing.tracker.title = thing.title;
        things.push_back(std::move(listedThing));
    }
    // year leaves out only ended and dismissed things, so it shows the whole agenda order. Things
    // without a person come first. "Renew" is the start of "Renew\0", and a zero byte sorts before
    // the space in "Renew the". The "f" precedes the decomposed "étude" because that title counts
    // as composed: é is U+00E9, above f at U+0066, although its raw text begins with a plain e.
    EXPECT_EQ(Engine::lists(things, listsToday).year,
              (Ids{"short", "zeroByte", "sameFirst", "sameSecond", "sameThird", "longB",
                   "lowercase", "decomposed", "contactA", "contactB"}));
}

TEST(Lists, NextIsTheEarliestUpcomingActionDate) {
    ListedThing first = listed("first", Status::scheduled, Urgency::month);
    ListedThing second = listed("second", Status::scheduled, Urgency::month);
    ListedThing later = snoozed(listed("later", Status::toDo, Urgency::month));
    first.cycle.actionDate = second.cycle.actionDate = day("2025-03-10");
    later.cycle.actionDate = day("2025-03-20");
    first.tracker.title = "A";
    second.tracker.title = "B";
    // Given in reverse, so the answer cannot come from the input order. first and second share the
    // earliest action date, and the title "A" puts first ahead. The snoozed thing is upcoming as
    // well, but its date is ten days later.
    const Lists lists = Engine::lists({later, second, first}, listsToday);
    EXPECT_EQ(lists.headline.nextId, "first");
    EXPECT_EQ(lists.headline.nextDate, day("2025-03-10"));

    const Lists empty = Engine::lists(std::vector<ListedThing>{}, listsToday);
    EXPECT_EQ(empty, Lists{});
    EXPECT_FALSE(empty.headline.nextId || empty.headline.nextDate);
    EXPECT_EQ(Engine::lists(std::vector<EngineInput>{}), Lists{});
}

TEST(Lists, ADuplicateIdTakesTheFirstThingEverywhere) {
    ListedThing first = listed("dup", Status::scheduled, Urgency::later);
    ListedThing second = listed("dup", Status::toDo, Urgency::now);
    // On its own the second thing would be to place, and its urgency gives it the earlier place.
    // Both places nevertheless show the first thing, so toPlace stays empty and coming.later holds
    // the id twice.
    const Lists lists = Engine::lists({first, second}, listsToday);
    EXPECT_EQ(lists.toPlace, Ids{});
    EXPECT_EQ(lists.coming.later, (Ids{"dup", "dup"}));
}

TEST(Lists, FromInputsLeavesOutWhatTheEngineRefuses) {
    using namespace engineFixtures;
    const EngineInput fine = inputFor(thing(every("P1M"), Mode::task, 0, "2025-01-01", "fine"),
                                      "2025-03-01", {doneOn("2025-02-01")});
    // Two open occurrences in one input are what the engine refuses. The listing drops that input
    // without throwing and still lists the one after it.
    const EngineInput broken = inputFor(thing(every("P1M"), Mode::task, 0, "2025-01-01", "broken"),
                                        "2025-03-01", {openOne("a"), openOne("b")});
    const Lists lists = Engine::lists({broken, fine});
    EXPECT_EQ(lists.year, Ids{"fine"});
    EXPECT_EQ(lists.toPlace, Ids{"fine"});
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(lists.done.size(), 1u);
    // "d1" is the id that doneOn gives when the test names none.
    EXPECT_EQ(lists.done[0].id, "d1");
}

// The listing straight from inputs reads them in place; it must give what the
// listed things made from the same inputs give.
TEST(Lists, FromInputsAsFromListedThings) {
    using namespace engineFixtures;
    Occurrence closing = doneOn("2025-02-20", "closing");
    // Closes the open occurrence given beside it, so both routes have to drop "stale" before they
    // list anything.
    closing.closes = "stale";
    const std::vector<EngineInput> inputs = {
        inputFor(thing(every("P1M"), Mode::task, 0, "2025-01-01", "closer"), "2025-03-01",
                 {openOne("stale"), closing}),
        inputFor(thing(every("P1M"), Mode::appointment, 0, "2025-01-01", "presumed"), "2025-03-01",
                 {doneOn("2025-02-25", "sameDay"), bookedFor("2025-02-25")}),
        inputFor(thing(every("P1M"), Mode::task, 0, "2025-01-01", "dup"), "2025-03-01",
                 {doneOn("2025-01-10", "dupFirst")}),
        inputFor(thing(every("P1M"), Mode::task, 0, "2025-01-01", "broken"), "2025-03-01",
                 {openOne("a"), openOne("b")}),
        inputFor(thing(every("P1W"), Mode::task, 0, "2025-01-01", "dup"), "2025-03-01",
                 {doneOn("2025-02-01", "dupSecond")}),
    };
    std::vector<ListedThing> things;
    for (const EngineInput& input : inputs) {
        // Engine::cycle would throw for this input, while the listing from inputs has to skip it
        // by itself.
        if (input.tracker.id != "broken") {
            things.push_back(
                ListedThing::make(input.tracker, Engine::cycle(input), input.occurrences));
        }
    }
    const Lists fromInputs = Engine::lists(inputs);
    EXPECT_EQ(fromInputs, Engine::lists(things, listsToday));
    // Newest first: sameDay and the presumed completion share 2025-02-25, and the recorded one
    // goes first. Then come closing on 2025-02-20 and dupFirst on 2025-01-10, once for each place
    // of "dup". dupSecond on 2025-02-01 would stand between them, but its thing is never shown.
    std::vector<std::string> doneIds;
    for (const DoneTime& time : fromInputs.done) {
        doneIds.push_back(time.id);
    }
    // Both places of "dup" are its first thing's, completions included.
    EXPECT_EQ(doneIds, (Ids{"sameDay", "presumed-presumed", "closing", "dupFirst", "dupFirst"}));
}

TEST(Lists, JSONKeepsEveryField) {
    Lists lists = Engine::lists({listed("a", Status::toDo, Urgency::now),
                                 snoozed(listed("b", Status::toDo, Urgency::month))},
                                listsToday);
    // The fixtures set no action date, so the headline has no next thing by itself; these values
    // make sure the optional fields are written and read back too.
    lists.headline.nextDate = day("2025-03-02");
    lists.headline.nextId = "b";
    lists.done.push_back({"o", "a", day("2025-02-01"), false});
    const JSONValue json = JSONValue::encoding(lists);
    EXPECT_EQ(json.decoded<Lists>(), lists);
    EXPECT_EQ(json.find("headline")->find("nextDate")->asString(), "2025-03-02");

    const JSONValue empty = JSONValue::encoding(Lists{});
    // An unset optional leaves its key out instead of writing null.
    EXPECT_EQ(empty.find("headline")->find("nextId"), nullptr);
    EXPECT_EQ(empty.decoded<Lists>(), Lists{});
    JSONValue missing = empty;
    // A list is required even when it is empty: leaving out the key is an error, not an empty
    // year.
    missing.erase("year");
    EXPECT_THROW(missing.decoded<Lists>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
