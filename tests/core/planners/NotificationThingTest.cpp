/*
 * Checks the steps on either side of planning: how a tracker and its cycle become a Thing, how a
 * profile id becomes a title, and which screen a tapped notification opens. Thing::make copies
 * from the cycle just the dates that are in force, then works out from the occurrences since when
 * input is needed and whether the user has been told. The titles and openings are plain lookups
 * tested case by case, together with their JSON forms.
 */
#include "core/planners/NotificationThing.hpp"

#include "core/calendar/Cycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/planners/NotificationTitle.hpp"
#include "core/planners/Opening.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using NotificationPlanner::Kind;
using NotificationPlanner::Thing;

TEST(NotificationTitle, ForAProfile) {
    const std::vector<Contact> contacts = {
        {"c1", "Ada", std::nullopt, std::nullopt, std::nullopt},
        {"c2", "", "Lovelace", std::nullopt, std::nullopt},
        {"c1", "Second", std::nullopt, std::nullopt, std::nullopt}};
    using T = NotificationTitle;
    EXPECT_EQ(T::make(std::nullopt, contacts), (T{T::Kind::none, ""}));
    EXPECT_EQ(T::make("me", contacts), (T{T::Kind::none, ""}));
    // Two contacts share the id c1, and the first one counts.
    EXPECT_EQ(T::make("c1", contacts), (T{T::Kind::firstName, "Ada"}));
    // Without a first name the title carries the id c2, not the name Lovelace.
    EXPECT_EQ(T::make("c2", contacts), (T{T::Kind::fullName, "c2"}));
    // An id that matches no contact is taken as a group, even when there are no contacts at all.
    EXPECT_EQ(T::make("family", contacts), (T{T::Kind::group, "family"}));
    EXPECT_EQ(T::make("family", {}), (T{T::Kind::group, "family"}));
}

TEST(NotificationTitle, JSONForm) {
    using T = NotificationTitle;
    expectJSONForm(T{T::Kind::firstName, "Ada"}, R"({"kind":"firstName","value":"Ada"})");
    expectJSONForm(T{T::Kind::fullName, "c2"}, R"({"kind":"fullName","value":"c2"})");
    expectJSONForm(T{T::Kind::none, ""}, R"({"kind":"none"})");
    // An unknown kind becomes none and its value is dropped, whereas a missing kind is an error.
    EXPECT_EQ(JSONValue::parse(R"({"kind":"whatever","value":"x"})").decoded<T>(),
              (T{T::Kind::none, ""}));
    EXPECT_EQ(JSONValue::parse(R"({"kind":"group"})").decoded<T>(), (T{T::Kind::group, ""}));
    expectKeyedErrors<T>({{R"({"value":"x"})", JSONDecodingError::Kind::keyNotFound, "kind"}});
}

TEST(Opening, WhatATappedNotificationOpens) {
    struct Case {
        std::vector<std::string> ids;
        Kind kind;
        bool presumedDone;
        bool found;
        Opening expected;
    };
    // Any number of ids other than one opens the list, and so does a single id that is not found.
    // After that the kind decides: a presumed-done notification opens its question only while the
    // thing is still presumed done, and otherwise the card.
    const std::vector<Case> cases = {
        {{"a", "b"}, Kind::reminder, false, true, Opening::list},
        {{}, Kind::digest, false, true, Opening::list},
        {{"a"}, Kind::needsInput, false, false, Opening::list},
        {{"a"}, Kind::needsInput, false, true, Opening::questions},
        {{"a"}, Kind::presumedDone, true, true, Opening::presumedDone},
        {{"a"}, Kind::presumedDone, false, true, Opening::card},
        {{"a"}, Kind::reminder, true, true, Opening::card},
        {{"a"}, Kind::appointment, false, true, Opening::card},
        {{"a"}, Kind::sentinel, false, true, Opening::card},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opening(c.ids, c.kind, c.presumedDone, c.found), c.expected)
            << c.ids.size() << " " << rawValue(c.kind);
    }
    EXPECT_EQ(JSONValue::encoding(Opening::presumedDone), JSONValue("presumedDone"));
    EXPECT_EQ(JSONValue("questions").decoded<Opening>(), Opening::questions);
    EXPECT_EQ(decodingError<Opening>(R"("Card")").kind, JSONDecodingError::Kind::dataCorrupted);
}

// Sets no outcome, so the tests can use the occurrence as one that is still open.
Occurrence openAppointment(std::string id, const char* appointment) {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.appointmentDate = day(appointment);
    return occurrence;
}

Occurrence doneOn(std::string id, const char* completed) {
    Occurrence occurrence = occurrenceWithId(std::move(id));
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = day(completed);
    return occurrence;
}

TEST(NotificationThing, FieldsFromTheCycle) {
    Tracker tracker = onceTask("t1");
    tracker.title = "Dentist";
    tracker.groupId = "family";
    tracker.rule = Rule{Schedule::seasonal(MonthDay::make(3, 1), MonthDay::make(4, 30)),
                        Mode::appointment, 10};
    // The cycle holds values that are not in force: an appointment without the booked status, a
    // snooze date without snoozed, and a presumed-done day without presumedDone. Thing::make must
    // leave all of them out.
    Cycle cycle = Cycle::make("t1", Status::scheduled);
    cycle.bookFrom = day("2025-03-01");
    cycle.momentEnd = day("2025-04-30");
    cycle.appointmentDate = day("2025-03-20");
    cycle.appointmentTime = "10:00";
    cycle.snoozedUntil = day("2025-03-05"); // left over, not in force
    cycle.presumedDoneOn = day("2025-03-02");

    Thing thing = Thing::make(tracker, cycle, {}, {});
    EXPECT_EQ(thing.id, "t1");
    EXPECT_EQ(thing.title, "Dentist");
    EXPECT_EQ(thing.profileId, "family");
    EXPECT_EQ(thing.mode, Mode::appointment);
    EXPECT_EQ(thing.status, Status::scheduled);
    EXPECT_EQ(thing.bookFrom, day("2025-03-01"));
    EXPECT_EQ(thing.momentEnd, day("2025-04-30"));
    EXPECT_TRUE(thing.seasonal);
    EXPECT_EQ(thing.snoozedUntil, std::nullopt);
    EXPECT_EQ(thing.appointmentDate, std::nullopt);
    EXPECT_EQ(thing.appointmentTime, std::nullopt);
    EXPECT_EQ(thing.presumedDoneOn, std::nullopt);
    EXPECT_EQ(thing.needsInputSince, std::nullopt);

    // Booked and snoozed bring in the appointment and the snooze date from the same cycle.
    cycle.status = Status::booked;
    cycle.snoozed = true;
    thing = Thing::make(tracker, cycle, {}, {});
    EXPECT_EQ(thing.appointmentDate, day("2025-03-20"));
    EXPECT_EQ(thing.appointmentTime, "10:00");
    EXPECT_EQ(thing.snoozedUntil, day("2025-03-05"));
    EXPECT_EQ(thing.profileId, "family");
    // A contact goes before the group when both are set.
    tracker.contactId = "c1";
    EXPECT_EQ(Thing::make(tracker, cycle, {}, {}).profileId, "c1");
}

TEST(NotificationThing, NeedsInputSince) {
    Tracker tracker = onceTask();
    tracker.startDate = day("2024-03-01");
    const Cycle cycle = Cycle::make("t1", Status::needsInput);
    Occurrence closedLater = occurrenceWithId("open");
    Occurrence closing = doneOn("c", "2024-04-01");
    closing.closes = "open";
    Occurrence skipped = doneOn("s", "2024-09-01");
    skipped.outcome = Outcome::skipped;
    // The result is the later of the start date and the last done occurrence. Done on 01-10 lies
    // before the start on 03-01, so the start wins; in the next case 05-02 beats both 04-02 and
    // the start, and the skipped 09-01 does not count.
    EXPECT_EQ(Thing::make(tracker, cycle, {doneOn("a", "2024-01-10")}, {}).needsInputSince,
              day("2024-03-01"));
    EXPECT_EQ(Thing::make(tracker, cycle,
                          {doneOn("a", "2024-05-02"), doneOn("b", "2024-04-02"), skipped}, {})
                  .needsInputSince,
              day("2024-05-02"));
    EXPECT_EQ(Thing::make(tracker, cycle, {}, {}).needsInputSince, day("2024-03-01"));
}

TEST(NotificationThing, Told) {
    const Tracker tracker = onceTask();
    Cycle presumed = Cycle::make("t1", Status::toDo);
    presumed.presumedDone = true;
    presumed.presumedDoneOn = day("2025-03-10");
    // The last argument of make lists the ids already told about. A presumed-done cycle looks for
    // the occurrence whose appointment is on presumedDoneOn, here match on 03-10, so having told
    // about other does not help.
    const std::vector<Occurrence> occurrences = {openAppointment("other", "2025-02-01"),
                                                 openAppointment("match", "2025-03-10")};
    EXPECT_TRUE(Thing::make(tracker, presumed, occurrences, {"match"}).told);
    EXPECT_FALSE(Thing::make(tracker, presumed, occurrences, {"other"}).told);
    EXPECT_EQ(Thing::make(tracker, presumed, occurrences, {}).presumedDoneOn, day("2025-03-10"));

    // Not presumed done: the first open occurrence with an appointment counts.
    const Cycle booked = Cycle::make("t1", Status::booked);
    EXPECT_TRUE(Thing::make(tracker, booked, occurrences, {"other"}).told);
    EXPECT_FALSE(Thing::make(tracker, booked, occurrences, {"match"}).told);

    // An open occurrence closed by a completion elsewhere is dropped first.
    Occurrence closing = doneOn("done", "2025-02-02");
    // This closes other, so match becomes the first open occurrence with an appointment.
    closing.closes = "other";
    EXPECT_TRUE(
        Thing::make(tracker, booked, {occurrences[0], occurrences[1], closing}, {"match"}).told);

    // Without a day there is no occurrence to look up, so told is false even with both ids listed.
    presumed.presumedDoneOn.reset();
    EXPECT_FALSE(Thing::make(tracker, presumed, occurrences, {"match", "other"}).told);
}

TEST(NotificationThing, FromEngineInput) {
    EngineInput input;
    input.today = day("2025-06-01");
    input.tracker = onceTask();
    input.tracker.rule.schedule = Schedule::interval(DateDuration::make(0, 1, 0, 0));
    // This overload takes no cycle and works from the engine input instead.
    const Thing thing = Thing::make(input, {});
    EXPECT_EQ(thing.id, "t1");
    EXPECT_EQ(thing.mode, Mode::task);

    input.occurrences = {occurrenceWithId("a"), occurrenceWithId("b")};
    // With two plain occurrences on the tracker, the EngineError passes out to the caller and no
    // Thing is made.
    EXPECT_THROW(Thing::make(input, {}), EngineError);
}

} // namespace
} // namespace norvalle
