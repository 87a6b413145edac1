/*
 * Checks one pass that keeps planner events and their calendar copies in step, run against an
 * in-memory agenda that logs each call. A pass takes the events, the links from the previous pass,
 * the queue of events to copy and today's date. It returns new links, uids of new copies, follows
 * for the planner to carry out, and queued events it could not write. The pass changes copies
 * itself but just reports changes to planner events, so the tests play the planner between passes:
 * they apply the follows and feed report.links into the next run.
 */
#include "core/bookings/CopyPass.hpp"

#include "core/bookings/BookingAfterChanges.hpp"
#include "core/bookings/CopyPassJSON.hpp"
#include "tests/core/bookings/FollowFixtures.hpp"
#include "tests/support/Day.hpp"
#include "tests/support/MemoryAgenda.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BookingFollow::Agreement;
using BookingFollow::Moment;
using CopyPass::Base;
using CopyPass::Follow;
using CopyPass::Link;
using CopyPass::Links;
using std::nullopt;
using Calls = std::vector<std::string>;

using namespace followFixtures;

Event timed(std::string id, const char* date, const char* start, const char* end) {
    return {std::move(id), "Dentist", "Rue Haute 3", nullopt,        false,  day(date),
            start,         day(date), end,           "Europe/Paris", nullopt};
}

Event wholeDay(std::string id, const char* date) {
    return {std::move(id), "Haircut", nullopt, nullopt, true,   day(date),
            nullopt,       day(date), nullopt, nullopt, nullopt};
}

// The stamp is the time of the last change to the event, which decides who wins when both sides
// have moved. It is early enough that a copy changed later in a test counts as newer.
Base based(Event event, std::optional<CalendarDate> bookedOn = nullopt) {
    return {std::move(event), "2024-05-01T07:00:00.000Z", bookedOn};
}

struct CopyPassTest : ::testing::Test {
    MemoryAgenda agenda;

    // Clears the log first, so agenda.calls shows the latest pass alone. Events in the agenda
    // stay, which lets a test run several days in a row.
    CopyPass::Report run(const std::vector<Base>& bases, const Links& links,
                         const std::map<std::string, std::string>& pending, const char* today) {
        agenda.calls.clear();
        return CopyPass::run(agenda, bases, links, pending, day(today));
    }
};

TEST_F(CopyPassTest, FollowsEventsAndCopiesOverSeveralDays) {
    Event dentist = timed("e1", "2024-05-12", "10:00", "11:00");
    Event haircut = wholeDay("e2", "2024-05-13");
    Event walk = wholeDay("e3", "2024-05-14");

    // Queued events are written at once; an event with neither link nor copy is left alone.
    auto report = run({based(dentist), based(haircut), based(walk)}, {},
                      {{"e2", "main"}, {"e1", "main"}}, "2024-05-10");
    // The queue is a std::map, so writes follow the order of the ids and not the order in the
    // braces.
    EXPECT_EQ(agenda.calls, (Calls{"write(e1,main)", "write(e2,main)"}));
    // A written copy starts out agreed: both sides of the link hold the event's own moment, with
    // no time for the whole-day haircut.
    EXPECT_EQ(
        report.links,
        (Links{{"e1", {"local-1", "main", "uid-1", agreed(at("2024-05-12", "10:00")), nullopt}},
               {"e2", {"local-2", "main", "uid-2", agreed(at("2024-05-13")), nullopt}}}));
    EXPECT_EQ(report.uids, (std::map<std::string, std::string>{{"e1", "uid-1"}, {"e2", "uid-2"}}));
    EXPECT_TRUE(report.follows.empty());
    EXPECT_TRUE(report.unwritten.empty());
    // The planner stores the reported uid on its event; the next passes rely on that and report no
    // uid again.
    dentist.copyUid = "uid-1";
    haircut.copyUid = "uid-2";

    // The user moves the dentist's copy; the planner moves the haircut.
    agenda.events.at("local-1").date = day("2024-05-14");
    agenda.events.at("local-1").time = "11:00";
    agenda.events.at("local-1").modifiedAt = "2024-05-11T09:00:00.000Z";
    haircut.startDate = haircut.endDate = day("2024-05-15");
    Links before = report.links;
    report = run({based(dentist), based(haircut)}, report.links, {}, "2024-05-11");
    // Both copies are looked up, but just the haircut's is moved. The dentist's copy is where the
    // user wants it, so that change goes to the planner as a follow. A dash in a logged call
    // stands for a missing value, here the time.
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "find(local-2,uid-2,main)",
                                   "move(local-2,2024-05-15,-)"}));
    EXPECT_EQ(report.follows,
              (std::vector<Follow>{{Follow::Kind::moveBase, "e1", day("2024-05-14"), "11:00"}}));
    // The old agreement stays until the planner has moved its event. If the follow were never
    // carried out, the next pass would still see the copy as moved and ask again.
    EXPECT_EQ(report.links.at("e1"), before.at("e1"));
    // The pass moved this copy itself, so the new agreement can be recorded at once.
    EXPECT_EQ(report.links.at("e2").last, agreed(at("2024-05-15")));
    EXPECT_TRUE(report.uids.empty());

    // The follow was carried out; the user deletes the haircut's copy.
    dentist.startDate = dentist.endDate = day("2024-05-14");
    dentist.startTime = "11:00";
    dentist.endTime = "12:00";
    agenda.events.erase("local-2");
    before = report.links;
    report = run({based(dentist), based(haircut)}, report.links, {}, "2024-05-12");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "find(local-2,uid-2,main)"}));
    // Event and copy now stand at the same moment, so the link takes it over as agreed without a
    // further call.
    EXPECT_EQ(report.links.at("e1").last, agreed(at("2024-05-14", "11:00")));
    // As with the move, the link is kept until the planner has deleted its event.
    EXPECT_EQ(report.links.at("e2"), before.at("e2"));
    EXPECT_EQ(report.follows,
              (std::vector<Follow>{{Follow::Kind::deleteBase, "e2", nullopt, nullopt}}));

    // Both events are deleted in the planner: the dentist's copy still stands where
    // agreed and goes; the haircut's copy is missing, so its link watches until its day.
    report = run({}, report.links, {}, "2024-05-13");
    EXPECT_EQ(agenda.calls,
              (Calls{"find(local-1,uid-1,main)", "remove(local-1)", "find(local-2,uid-2,main)"}));
    EXPECT_FALSE(agenda.events.contains("local-1"));
    // The link of a deleted event whose copy is missing loses its agreement and gets an end day
    // instead: 15 May, the last agreed day.
    EXPECT_EQ(report.links,
              (Links{{"e2", {"local-2", "main", "uid-2", nullopt, day("2024-05-15")}}}));
    EXPECT_EQ(
        JSONValue::encoding(report.links.at("e2")),
        JSONValue::parse(
            R"({"localId":"local-2","calendarId":"main","uid":"uid-2","gone":"2024-05-15"})"));

    // The copy turns up again on the watch day, then the watch ends.
    agenda.place("local-2", "uid-2", "main", day("2024-05-15"), nullopt);
    // The end day itself still counts, so the copy found on the 15th is reported.
    report = run({}, report.links, {}, "2024-05-15");
    EXPECT_EQ(report.follows,
              (std::vector<Follow>{{Follow::Kind::copyBack, "e2", day("2024-05-15"), nullopt}}));
    // Reporting the copy does not end the watch; the date does.
    EXPECT_EQ(report.links.size(), 1u);
    report = run({}, report.links, {}, "2024-05-16");
    // On the 16th the watch is over: the link is dropped without a lookup, even though the copy is
    // still in the agenda.
    EXPECT_TRUE(agenda.calls.empty());
    EXPECT_TRUE(report.links.empty());
}

TEST_F(CopyPassTest, QueuedEventWithACopyIsMovedOrWrittenAgain) {
    Event dentist = timed("e1", "2024-05-12", "10:00", "11:00");
    struct Case {
        const char* name;
        const char* copyCalendar;
        const char* copyTime;
        bool moveFails;
        Calls calls;
        Link link;
    };
    const Agreement agreement = agreed(at("2024-05-12", "10:00"));
    // A queued event that already has a copy must not get a second one, so the pass looks for the
    // old copy first. A copy at the right moment needs no call, and one at another time is moved.
    // A new copy is written just when that move fails. The third case finds the copy in "other"
    // although the link says "main"; the link is corrected and the copy is not brought back.
    const Case cases[] = {
        {"copy where the event stands",
         "main",
         "10:00",
         false,
         {"find(old,uid-old,main)"},
         {"old", "main", "uid-old", agreement, nullopt}},
        {"copy at another time is moved",
         "main",
         "08:00",
         false,
         {"find(old,uid-old,main)", "move(old,2024-05-12,10:00)"},
         {"old", "main", "uid-old", agreement, nullopt}},
        {"copy in another calendar stays there",
         "other",
         "08:00",
         false,
         {"find(old,uid-old,main)", "move(old,2024-05-12,10:00)"},
         {"old", "other", "uid-old", agreement, nullopt}},
        {"a failed move writes a new copy",
         "main",
         "08:00",
         true,
         {"find(old,uid-old,main)", "move(old,2024-05-12,10:00)", "write(e1,main)"},
         {"local-1", "main", "uid-1", agreement, nullopt}},
    };
    for (const Case& c : cases) {
        // A new agenda for each case drops the copies and the log of the one before.
        agenda = MemoryAgenda({"main", "other"});
        agenda.place("old", "uid-old", c.copyCalendar, day("2024-05-12"), c.copyTime);
        agenda.moveFails = c.moveFails;
        // The old agreement, 11 May, matches neither side, so the expected link proves that the
        // agreement was renewed.
        Links links{{"e1", {"old", "main", "uid-old", agreed(at("2024-05-11")), nullopt}}};
        auto report = run({based(dentist)}, links, {{"e1", "main"}}, "2024-05-10");
        EXPECT_EQ(agenda.calls, c.calls) << c.name;
        EXPECT_EQ(report.links, (Links{{"e1", c.link}})) << c.name;
        // Even after a failed move the old copy is left in place, next to the newly written one.
        EXPECT_TRUE(agenda.events.contains("old")) << c.name;
    }
}

TEST_F(CopyPassTest, UnwrittenAndUnknownQueuedEvents) {
    agenda.writeFails = true;
    // This link has neither uid nor agreement, so there is no day to watch until and the link is
    // dropped.
    Links stale{{"gone", {"local-9", "main", nullopt, nullopt, nullopt}}};
    auto report = run({based(wholeDay("e1", "2024-05-12"))}, stale,
                      {{"e1", "main"}, {"gone", "main"}}, "2024-05-10");
    // The unknown queued event is not written; its link is judged as vanished.
    EXPECT_EQ(agenda.calls, (Calls{"write(e1,main)", "find(local-9,-,main)"}));
    // The failed write is reported so that the event can be queued again. The unknown event is not
    // listed, as there is nothing to write for it.
    EXPECT_EQ(report.unwritten, (std::vector<std::string>{"e1"}));
    EXPECT_TRUE(report.links.empty());
    EXPECT_TRUE(report.uids.empty());
}

TEST_F(CopyPassTest, CopyUidFromAnotherDeviceLinksWhenFound) {
    Event shared = timed("e1", "2024-05-12", "10:00", "11:00");
    shared.copyUid = "uid-shared";
    auto report = run({based(shared)}, {}, {}, "2024-05-10");
    // There is no link yet, so neither local id nor calendar is known and the search goes by the
    // uid alone. Finding nothing is no reason to delete the event or to write a copy.
    EXPECT_EQ(agenda.calls, (Calls{"find(-,uid-shared,-)"}));
    EXPECT_TRUE(report.links.empty());

    agenda.place("here", "uid-shared", "main", day("2024-05-12"), "10:00");
    report = run({based(shared)}, {}, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(-,uid-shared,-)"}));
    // The local id and calendar come from the copy that was found, and the shared moment becomes
    // the agreement.
    EXPECT_EQ(
        report.links,
        (Links{
            {"e1", {"here", "main", "uid-shared", agreed(at("2024-05-12", "10:00")), nullopt}}}));
    EXPECT_TRUE(report.uids.empty());
}

TEST_F(CopyPassTest, AStoreThatCannotBeReadDeletesAndUnlinksNothing) {
    Event dentist = timed("e1", "2024-05-12", "10:00", "11:00");
    dentist.copyUid = "uid-1";
    Event haircut = wholeDay("e2", "2024-05-13");
    haircut.copyUid = "uid-2";
    // e3 has a link but no event, so the case of a deleted event is covered along with the two
    // living ones.
    const Links links{
        {"e1", {"local-1", "main", "uid-1", agreed(at("2024-05-12", "10:00")), nullopt}},
        {"e2", {"local-2", "main", "uid-2", agreed(at("2024-05-13")), nullopt}},
        {"e3", {"local-3", "main", "uid-3", agreed(at("2024-05-14")), nullopt}},
    };
    // A lookup that fails differs from one that finds nothing: it says nothing about whether the
    // copy exists.
    agenda.findErrors = true;
    auto report = run({based(dentist), based(haircut)}, links, {{"e1", "main"}}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "find(local-2,uid-2,main)",
                                   "find(local-3,uid-3,main)"}));
    // The links come back unchanged, e3 included, so the next readable pass can decide with the
    // same knowledge.
    EXPECT_EQ(report.links, links);
    EXPECT_TRUE(report.follows.empty());
    // Writing while a copy may exist unseen would duplicate it.
    EXPECT_EQ(report.unwritten, (std::vector<std::string>{"e1"}));
}

TEST_F(CopyPassTest, AFailedRemoveKeepsTheLinkUntilItSucceeds) {
    agenda.place("local-1", "uid-1", "main", day("2024-05-12"), "10:00");
    const Links links{
        {"e1", {"local-1", "main", "uid-1", agreed(at("2024-05-12", "10:00")), nullopt}}};
    agenda.removeErrors = true;
    auto report = run({}, links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "remove(local-1)"}));
    // If the link were dropped here, nothing would lead back to the copy and it would stay in the
    // calendar for good.
    EXPECT_EQ(report.links, links);

    agenda.removeErrors = false;
    report = run({}, report.links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "remove(local-1)"}));
    EXPECT_TRUE(report.links.empty());
    EXPECT_TRUE(agenda.events.empty());
}

TEST_F(CopyPassTest, VanishedEventWhoseCopyWasMovedLeavesTheCopy) {
    agenda.place("local-1", "uid-1", "main", day("2024-05-13"), "10:00");
    // Three deleted events whose links all end, for different reasons. The copy of e1 was moved
    // from the 12th to the 13th, so it is the user's and is not removed. The copy of e2 is missing
    // and its agreed day, the 9th, is already past on the 10th, so there is nothing to watch for.
    // e3 was never agreed.
    const Links links{
        {"e1", {"local-1", "main", "uid-1", agreed(at("2024-05-12", "10:00")), nullopt}},
        {"e2", {"local-2", "main", "uid-2", agreed(at("2024-05-09")), nullopt}},
        {"e3", {"local-3", "main", nullopt, nullopt, nullopt}}};
    auto report = run({}, links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "find(local-2,uid-2,main)",
                                   "find(local-3,-,main)"}));
    EXPECT_TRUE(agenda.events.contains("local-1"));
    EXPECT_TRUE(report.links.empty());
}

// The copy of an event removed while its calendar cannot be seen (its folder moved out)
// is not taken as gone: the link waits, and the copy is removed once the calendar is back,
// never followed back into a booking.
TEST_F(CopyPassTest, ARemovalWaitsWhileItsCalendarCannotBeSeen) {
    const Links links{
        {"e1", {"local-1", "main", "uid-1", agreed(at("2024-05-12", "10:00")), nullopt}}};
    agenda.calendars.clear();
    auto report = run({}, links, {}, "2024-05-10");
    // With the calendar visible, a missing copy would turn the link into a watch that reports
    // copyBack once the copy returns. Keeping the agreement instead lets the later pass see that
    // the copy stands where agreed and remove it.
    EXPECT_EQ(report.links, links);
    EXPECT_TRUE(report.follows.empty());

    agenda.calendars.insert("main");
    agenda.place("local-1", "uid-1", "main", day("2024-05-12"), "10:00");
    report = run({}, report.links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "remove(local-1)"}));
    EXPECT_TRUE(report.links.empty());
    EXPECT_TRUE(report.follows.empty());
    EXPECT_TRUE(agenda.events.empty());
}

TEST_F(CopyPassTest, UndoAndRedoQueueTheRightCopiesAgain) {
    Event dentist = timed("e1", "2024-05-12", "10:00", "11:00");
    auto report = run({based(dentist)}, {}, {{"e1", "main"}}, "2024-05-10");
    // The uid outlives the copy: the event brought back by the undo still carries uid-1, which the
    // next passes have to cope with.
    dentist.copyUid = report.uids.at("e1");
    Occurrence booking;
    booking.id = "o1";
    booking.appointmentDate = day("2024-05-12");
    booking.eventId = "e1";

    // Cancelling deletes the event: its copy goes with it.
    report = run({}, report.links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-1,uid-1,main)", "remove(local-1)"}));
    EXPECT_TRUE(report.links.empty());

    // Undo brings the event back: it is queued and copied again.
    auto queued = BookingEvents::afterUndo({}, {dentist}, {booking});
    ASSERT_EQ(queued, (std::vector<std::string>{"e1"}));
    report = run({based(dentist)}, report.links, {{queued[0], "main"}}, "2024-05-10");
    // The link is gone, so the old copy is sought by its uid alone. It is not found, and since the
    // event is queued a new copy is written under uid-2.
    EXPECT_EQ(agenda.calls, (Calls{"find(-,uid-1,-)", "write(e1,main)"}));
    EXPECT_EQ(report.uids, (std::map<std::string, std::string>{{"e1", "uid-2"}}));
    dentist.copyUid = "uid-2";

    // Redo deletes it again; nothing is queued and the new copy is removed.
    EXPECT_TRUE(BookingEvents::afterUndo({dentist}, {}, {booking}).empty());
    report = run({}, report.links, {}, "2024-05-10");
    EXPECT_EQ(agenda.calls, (Calls{"find(local-2,uid-2,main)", "remove(local-2)"}));
    EXPECT_TRUE(agenda.events.empty());
}

TEST(CopyPassJSON, ReportRoundTrips) {
    CopyPass::Report report;
    // The missing uid and end day check that absent values survive the round trip.
    report.links["e1"] = {"local-1", "main", nullopt, agreed(at("2024-05-12", "10:00")), nullopt};
    report.uids["e1"] = "uid-1";
    report.follows.push_back({Follow::Kind::copyBack, "e2", day("2024-05-15"), "09:00"});
    report.unwritten = {"e3"};
    JSONValue json = JSONValue::encoding(report);
    EXPECT_EQ(json.find("follows")->asArray()[0].find("kind")->asString(), "copyBack");
    EXPECT_EQ(json.decoded<CopyPass::Report>(), report);
    // An unknown kind is refused instead of being read as one of the known follows.
    EXPECT_THROW(JSONValue::parse(R"({"kind":"moveAll","eventId":"e"})").decoded<Follow>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
