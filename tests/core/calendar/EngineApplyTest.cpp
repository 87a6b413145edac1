/*
 * Tests Engine::apply, which takes an action and an input and returns the new list of occurrences
 * or throws an EngineError. Accepted actions run through applied and refused ones through refusal;
 * both also check how many ids were requested, which shows whether an occurrence was created or an
 * existing one changed. Several tests feed a result back into a new input, as a caller would, to
 * see the next cycle or undo a step. Dates are fixed, and the expected ones follow from a thing
 * that starts on 2025-01-01.
 */
#include "core/calendar/EngineApply.hpp"

#include "core/calendar/EngineCycle.hpp"
#include "core/calendar/EngineError.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

// Hands out "n1", "n2", ... and counts the calls.
struct IdCounter {
    int calls = 0;
    // The returned function holds a pointer to this counter, so the counter must outlive it.
    // Callers therefore keep it in a local variable for the whole call.
    Engine::NewId generator() {
        return [this] { return "n" + std::to_string(++calls); };
    }
};

// Applies an action that must be accepted; an EngineError would escape and fail the test. The
// default of 0 new ids claims that the action only touched existing occurrences, so a test that
// expects a new one has to pass 1.
std::vector<Occurrence> applied(const Action& action, const EngineInput& input,
                                int expectedNewIds = 0) {
    IdCounter ids;
    std::vector<Occurrence> result = Engine::apply(action, input, ids.generator());
    EXPECT_EQ(ids.calls, expectedNewIds);
    return result;
}

// The code of the error of a refused action; a refusal never asks for an id.
std::string refusal(const Action& action, const EngineInput& input) {
    IdCounter ids;
    try {
        Engine::apply(action, input, ids.generator());
    } catch (const EngineError& error) {
        EXPECT_EQ(ids.calls, 0);
        return std::string(error.code());
    }
    // Returned instead of failing here, so that the caller's comparison with the expected code
    // fails and shows the name of the case.
    return "accepted";
}

// A yearly appointment with a wait of 10 days and a monthly thing without one. Their first lead
// times are 14 + 10 = 24 and 14 days, which puts their first due days on 2025-01-25 and
// 2025-01-15.
const Tracker checkUp = thing(every("P1Y"), Mode::appointment, 10);
const Tracker chore = thing(every("P1M"));

// Adds the booking day and a calendar uid to a booked occurrence. Tests need the first to compare
// appointments against, and the second to see that it is cleared.
Occurrence bookedOnFor(const char* bookedOn, const char* appointment, const char* time = "09:30") {
    Occurrence occurrence = bookedFor(appointment, time);
    occurrence.bookedOn = day(bookedOn);
    occurrence.calendarEventUid = "uid";
    return occurrence;
}

// When an action has several faults, the first check to fail decides the error: the status comes
// first, then a booking day in the future, then an appointment before the booking day. The two
// "both faults" cases pin this order, so swapping checks in the engine shows up here even if each
// one still works alone.
TEST(EngineApply, RefusalsComeInTheOrderOfTheChecks) {
    const char* today = "2025-03-01";
    const EngineInput toBook = inputFor(checkUp, today);
    const EngineInput booked = inputFor(checkUp, today, {bookedOnFor("2025-02-01", "2025-04-01")});
    // Before the start on 2025-01-01 the window has not opened, which makes the thing scheduled
    // and so not open to a snooze.
    const EngineInput scheduled = inputFor(chore, "2024-12-20");
    const EngineInput twoOpen = inputFor(chore, today, {openOne("a"), openOne("b")});
    Occurrence skipped = skippedDue("2025-02-01", "s");
    const EngineInput withHistory = inputFor(chore, today, {doneOn("2025-02-01", "d"), skipped});
    Tracker ended = thing(Schedule::once());
    const EngineInput endedOnce = inputFor(ended, today, {doneOn("2025-02-01")});
    // The anchor has its date and an offset of zero, so the thing is due today. Skipping must be
    // refused because of the kind of schedule, not for want of a date.
    const EngineInput anchored = inputFor(thing(Schedule::anchor("k", DateDuration{}, false)),
                                          today, {}, {{"k", day(today)}});
    const auto tomorrow = day("2025-03-02");
    struct Case {
        const char* name;
        Action action;
        // One case binds this reference to a temporary input. Brace initialisation of the
        // aggregate keeps that temporary alive as long as the array, which the loop below relies
        // on.
        const EngineInput& input;
        EngineError error;
    } cases[] = {
        {"book a booked thing", Action::book(day("2025-05-01")), booked,
         EngineError::invalidState()},
        {"book from tomorrow", Action::book(day("2025-05-01"), {}, {}, tomorrow), toBook,
         EngineError::bookingInFuture()},
        {"book before the booking day", Action::book(day("2025-02-27"), {}, {}, day("2025-02-28")),
         toBook, EngineError::appointmentBeforeBooking()},
        {"both faults: the booking day first", Action::book(day("2025-02-27"), {}, {}, tomorrow),
         toBook, EngineError::bookingInFuture()},
        {"both faults on a booked thing: the status first",
         Action::book(day("2025-02-27"), {}, {}, tomorrow), booked, EngineError::invalidState()},
        {"reschedule without an appointment", Action::reschedule(tomorrow), toBook,
         EngineError::invalidState()},
        {"reschedule before the booking day", Action::reschedule(day("2025-01-31")), booked,
         EngineError::appointmentBeforeBooking()},
        {"complete an ended thing", Action::complete(), endedOnce, EngineError::invalidState()},
        {"complete tomorrow", Action::complete(tomorrow), toBook,
         EngineError::completionInFuture()},
        {"snooze a scheduled thing", Action::snooze(SnoozePeriod::week), scheduled,
         EngineError::invalidState()},
        {"bookmark an ended thing", Action::bookmark(true), endedOnce, EngineError::invalidState()},
        {"not done without a past appointment", Action::notDone(), booked,
         EngineError::invalidState()},
        {"edit an unknown completion", Action::editCompletion("x", day(today)), withHistory,
         EngineError::invalidState()},
        {"edit a skipped cycle", Action::editCompletion("s", day(today)), withHistory,
         EngineError::invalidState()},
        {"edit a completion into the future", Action::editCompletion("d", tomorrow), withHistory,
         EngineError::completionInFuture()},
        {"add a completion tomorrow", Action::addPastCompletion(tomorrow), toBook,
         EngineError::completionInFuture()},
        {"set the last time to tomorrow", Action::setLastTime(tomorrow), toBook,
         EngineError::completionInFuture()},
        {"cancel without an appointment", Action::cancelAppointment(), toBook,
         EngineError::invalidState()},
        {"skip an anchored thing", Action::skipCycle(), anchored, EngineError::invalidState()},
        {"skip a once thing", Action::skipCycle(), inputFor(ended, "2025-01-20"),
         EngineError::invalidState()},
        {"skip a booked thing", Action::skipCycle(), booked, EngineError::invalidState()},
        {"two open occurrences refuse any action", Action::bookmark(true), twoOpen,
         EngineError::openOccurrenceExists()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.action, c.input), c.error.code()) << c.name;
    }
}

TEST(EngineApply, BookCreatesTheOccurrenceOfTheCycle) {
    const EngineInput input = inputFor(checkUp, "2025-01-05");
    // No booking day is passed, so today, 2025-01-05, is recorded as bookedOn.
    const std::vector<Occurrence> result =
        applied(Action::book(day("2025-02-10"), "10:15", "Clinic", std::nullopt, true), input, 1);
    ASSERT_EQ(result.size(), 1u);
    Occurrence expected = occurrenceWithId("n1");
    // Taken from the cycle that was open before the booking. The literal check after the
    // comparison, 2025-01-01 plus 24 days, keeps the expectation from resting on the engine alone.
    expected.dueDate = Engine::cycle(input).dueDate;
    expected.bookedOn = day("2025-01-05");
    expected.appointmentDate = day("2025-02-10");
    expected.appointmentTime = "10:15";
    expected.appointmentPlace = "Clinic";
    expected.bookedAtExit = true;
    EXPECT_EQ(result[0], expected);
    EXPECT_EQ(expected.dueDate, day("2025-01-25"));

    // An open occurrence is reused and its snooze and plans cleared.
    Occurrence open = openOne();
    open.snoozedUntil = day("2025-01-20");
    open.plannedDate = day("2025-01-21");
    open.plannedTime = "08:00";
    open.calendarEventUid = "old";
    // No id count is passed, so this also proves that the booking went into "o1" and requested no
    // new id.
    const std::vector<Occurrence> reused =
        applied(Action::book(day("2025-02-10")), inputFor(checkUp, "2025-01-05", {open}));
    ASSERT_EQ(reused.size(), 1u);
    EXPECT_EQ(reused[0].id, "o1");
    EXPECT_FALSE(reused[0].snoozedUntil || reused[0].plannedDate || reused[0].plannedTime ||
                 reused[0].calendarEventUid);
}

// The appointment of 2025-02-20 has passed without an outcome. Booking again first stores it as
// done on its own day, then opens a new occurrence whose due date counts from it: one year on is
// 2026-02-20, regardless of the new appointment on 2026-02-01. Only the second occurrence needs an
// id.
TEST(EngineApply, BookingOverAPastAppointmentRecordsItAsDone) {
    const EngineInput input =
        inputFor(checkUp, "2025-03-01", {bookedOnFor("2025-01-02", "2025-02-20")});
    const std::vector<Occurrence> result = applied(Action::book(day("2026-02-01")), input, 1);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].outcome, Outcome::done);
    EXPECT_EQ(result[0].completedOn, day("2025-02-20"));
    EXPECT_EQ(result[1].id, "n1");
    EXPECT_EQ(result[1].appointmentDate, day("2026-02-01"));
    EXPECT_EQ(result[1].dueDate, day("2026-02-20"));
}

TEST(EngineApply, RescheduleAndCancelAPastAppointment) {
    const EngineInput input =
        inputFor(checkUp, "2025-03-01", {bookedOnFor("2025-01-02", "2025-02-20")});
    const std::vector<Occurrence> moved = applied(Action::reschedule(day("2025-03-04")), input);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].appointmentDate, day("2025-03-04"));
    // The old time of 09:30 belonged to the old day; a reschedule without a time clears it instead
    // of carrying it over.
    EXPECT_FALSE(moved[0].appointmentTime);
    EXPECT_FALSE(moved[0].outcome);

    const std::vector<Occurrence> cancelled = applied(Action::cancelAppointment(), input);
    ASSERT_EQ(cancelled.size(), 1u);
    // Cancelling strips the booking fields but leaves the occurrence in the list and without an
    // outcome, so the past appointment no longer counts as kept.
    EXPECT_FALSE(cancelled[0].bookedOn || cancelled[0].appointmentDate ||
                 cancelled[0].appointmentTime || cancelled[0].calendarEventUid);
    EXPECT_FALSE(cancelled[0].outcome);
}

TEST(EngineApply, CompleteTakesTheDayOfThePastAppointment) {
    struct Case {
        const char* name;
        const char* appointment;
        std::optional<CalendarDate> day;
        std::optional<std::string> time;
        const char* completedOn;
        std::optional<std::string> keptTime;
    } cases[] = {
        {"booked yesterday: completed then, the time kept",
         "2025-02-28",
         {},
         {},
         "2025-02-28",
         "09:30"},
        {"booked tomorrow: completed today, the time cleared",
         "2025-03-02",
         {},
         {},
         "2025-03-01",
         std::nullopt},
        {"a given day and time", "2025-03-02", day("2025-02-25"), "07:00", "2025-02-25", "07:00"},
    };
    for (const Case& c : cases) {
        const EngineInput input =
            inputFor(checkUp, "2025-03-01", {bookedOnFor("2025-01-02", c.appointment)});
        const std::vector<Occurrence> result = applied(Action::complete(c.day, c.time), input);
        ASSERT_EQ(result.size(), 1u) << c.name;
        EXPECT_EQ(result[0].outcome, Outcome::done) << c.name;
        EXPECT_EQ(result[0].completedOn, day(c.completedOn)) << c.name;
        // The appointment date follows the completion day. With today at 2025-03-01, an
        // appointment on 02-28 is completed on 02-28 and keeps 09:30, while one on 03-02 lies
        // ahead, so it becomes 03-01 and loses its time. An explicit day and time override both.
        EXPECT_EQ(result[0].appointmentDate, day(c.completedOn)) << c.name;
        EXPECT_EQ(result[0].appointmentTime, c.keptTime) << c.name;
    }
}

TEST(EngineApply, CompleteOutsideTheActiveStatuses) {
    Tracker paused = chore;
    paused.state = TrackerState::paused;
    // Pausing a thing does not block a completion; nothing is open, so a new occurrence is
    // created.
    const auto pausedResult = applied(Action::complete(), inputFor(paused, "2025-03-01"), 1);
    EXPECT_EQ(pausedResult.at(0).completedOn, day("2025-03-01"));

    const Tracker anchored = thing(Schedule::anchor("k", DateDuration{}, true));
    const auto needsInput = applied(Action::complete(), inputFor(anchored, "2025-03-01"), 1);
    EXPECT_EQ(needsInput.at(0).outcome, Outcome::done);
    // Without an anchor date there is no value to remember, yet the completion is accepted.
    EXPECT_FALSE(needsInput.at(0).anchorValue);

    const auto withAnchor = applied(
        Action::complete(), inputFor(anchored, "2025-03-01", {}, {{"k", day("2025-02-01")}}), 1);
    // The anchor date in force is stored with the completion. The cycle later compares it with the
    // current one to tell whether that date has been used.
    EXPECT_EQ(withAnchor.at(0).anchorValue, day("2025-02-01"));

    // An ended once thing with a pending past appointment may still be completed.
    const Tracker once = thing(Schedule::once(), Mode::appointment);
    // The completion of 01-10 would by itself end the thing and have this action refused. The
    // pending appointment lifts that, and its own day, 02-27, becomes the completion day without a
    // new id.
    const auto pending =
        applied(Action::complete(),
                inputFor(once, "2025-03-01", {doneOn("2025-01-10"), bookedFor("2025-02-27")}));
    EXPECT_EQ(pending.at(1).completedOn, day("2025-02-27"));
}

TEST(EngineApply, SnoozeAndBookmark) {
    Occurrence planned = openOne();
    planned.plannedDate = day("2025-02-10");
    planned.plannedTime = "08:00";
    struct Case {
        SnoozePeriod period;
        const char* today;
        // A month from 01-31 is cut to the last day of February, and a week is plain 7 days. On
        // 01-31 the chore, due 01-15, is overdue, so a snooze is allowed.
        const char* until;
    } cases[] = {
        {SnoozePeriod::month, "2025-01-31", "2025-02-28"},
        {SnoozePeriod::week, "2025-01-31", "2025-02-07"},
    };
    for (const Case& c : cases) {
        const auto result = applied(Action::snooze(c.period), inputFor(chore, c.today, {planned}));
        EXPECT_EQ(result.at(0).snoozedUntil, day(c.until));
        // The snooze replaces the plan, so a planned day and time must not survive next to it.
        EXPECT_FALSE(result.at(0).plannedDate || result.at(0).plannedTime);
    }

    const EngineInput fresh = inputFor(chore, "2025-01-20");
    // Clearing a bookmark that does not exist creates nothing: same list, no id. Setting one has
    // to create an occurrence to hold it.
    EXPECT_EQ(applied(Action::bookmark(false), fresh), fresh.occurrences);
    const auto marked = applied(Action::bookmark(true), fresh, 1);
    EXPECT_EQ(marked.at(0).bookmarkedOn, day("2025-01-20"));
    // Starts from the previous result on the following day. The mark goes, but the occurrence that
    // held it stays in the list.
    const auto cleared = applied(Action::bookmark(false), inputFor(chore, "2025-01-21", marked));
    EXPECT_FALSE(cleared.at(0).bookmarkedOn);
}

TEST(EngineApply, NotDoneWithdrawsACompletion) {
    Tracker dismissed = chore;
    dismissed.state = TrackerState::dismissed;
    // Works on a dismissed thing as well, since the id names a stored completion. The occurrence
    // becomes missed and loses its completion day but is not removed.
    const auto missed =
        applied(Action::notDone("d1"), inputFor(dismissed, "2025-03-01", {doneOn("2025-02-01")}));
    EXPECT_EQ(missed.at(0).outcome, Outcome::missed);
    EXPECT_FALSE(missed.at(0).completedOn);

    const EngineInput presumed = inputFor(checkUp, "2025-03-01", {bookedFor("2025-02-20")});
    // A presumed completion is not stored; it follows from the past appointment having no outcome.
    // It can thus be withdrawn without an id or with that of the occurrence, and the appointment
    // date stays as a record. Another id is refused, as checked after the loop.
    for (std::optional<std::string> id :
         {std::optional<std::string>(), std::optional<std::string>("o1")}) {
        const auto withdrawn = applied(Action::notDone(id), presumed);
        EXPECT_EQ(withdrawn.at(0).outcome, Outcome::missed);
        EXPECT_EQ(withdrawn.at(0).appointmentDate, day("2025-02-20"));
    }
    EXPECT_EQ(refusal(Action::notDone("other"), presumed), "invalid_state");
}

TEST(EngineApply, EditAndAddCompletions) {
    Occurrence fromVisit = doneOn("2025-02-01");
    fromVisit.appointmentDate = day("2025-02-01");
    fromVisit.appointmentTime = "09:00";
    const EngineInput input = inputFor(chore, "2025-03-01", {fromVisit});
    const auto edited = applied(Action::editCompletion("d1", day("2025-02-03"), "11:00"), input);
    EXPECT_EQ(edited.at(0).completedOn, day("2025-02-03"));
    // This completion came from an appointment, so its appointment date moves along with the
    // completion day.
    EXPECT_EQ(edited.at(0).appointmentDate, day("2025-02-03"));
    EXPECT_EQ(edited.at(0).appointmentTime, "11:00");

    Occurrence open = openOne();
    open.note = "kept";
    const auto added = applied(Action::addPastCompletion(day("2024-12-01")),
                               inputFor(chore, "2025-03-01", {open}), 1);
    ASSERT_EQ(added.size(), 2u);
    // A past completion is history and must not close the open cycle: the open occurrence, note
    // included, stays as it was and a plain completion is appended after it.
    EXPECT_EQ(added[0], open);
    Occurrence expected = doneOn("2024-12-01", "n1");
    EXPECT_EQ(added[1], expected);
}

TEST(EngineApply, SetLastTimeResolvesToTheFittingChange) {
    Occurrence fromVisit = doneOn("2025-02-01", "v");
    fromVisit.appointmentDate = day("2025-02-01");
    fromVisit.appointmentTime = "09:00";
    const Occurrence plain = doneOn("2025-01-15", "p");
    const char* today = "2025-03-01";
    const CalendarDate newDay = day("2025-02-10");

    // The same day as recorded: nothing changes.
    const EngineInput same = inputFor(chore, today, {plain});
    // Zero new ids and an equal list together show that the action did nothing.
    EXPECT_EQ(applied(Action::setLastTime(day("2025-01-15")), same), same.occurrences);

    // No completion yet: one is added.
    const auto added = applied(Action::setLastTime(newDay), inputFor(chore, today), 1);
    EXPECT_EQ(added, std::vector<Occurrence>{doneOn("2025-02-10", "n1")});

    // The latest completion without an appointment: its day moves.
    const auto moved =
        applied(Action::setLastTime(newDay), inputFor(chore, today, {fromVisit, plain}));
    EXPECT_EQ(moved.at(0).completedOn, day("2025-02-10"));
    // The latest completion is the one of 02-01, which carries an appointment time of 09:00. The
    // action gives no time, so the old one is cleared with the move, and the earlier completion of
    // 01-15 is left alone.
    EXPECT_EQ(moved.at(0).appointmentTime, std::nullopt);
    EXPECT_EQ(moved.at(1), plain);

    const auto plainMoved =
        applied(Action::setLastTime(newDay), inputFor(chore, today, {doneOn("2025-02-20", "p")}));
    // The day may also move backwards, here from 02-20 to 02-10, and a completion without an
    // appointment does not gain one.
    EXPECT_EQ(plainMoved, std::vector<Occurrence>{doneOn("2025-02-10", "p")});

    // A pending past appointment: completed on the day given, or left as it is.
    const EngineInput pending = inputFor(checkUp, today, {bookedFor("2025-02-20", "09:30")});
    // Naming the day of the appointment confirms what is presumed anyway, so no outcome is stored.
    // Another day has to be recorded: the occurrence is completed then, its appointment date moves
    // and its time is dropped.
    EXPECT_EQ(applied(Action::setLastTime(day("2025-02-20")), pending), pending.occurrences);
    const auto completed = applied(Action::setLastTime(newDay), pending);
    EXPECT_EQ(completed.at(0).completedOn, newDay);
    EXPECT_EQ(completed.at(0).appointmentDate, newDay);
    EXPECT_FALSE(completed.at(0).appointmentTime);
}

TEST(EngineApply, SkipClosesTheCycleOnItsDueDay) {
    const EngineInput input = inputFor(chore, "2025-03-01", {doneOn("2025-02-01")});
    const auto skipped = applied(Action::skipCycle(), input, 1);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[1].outcome, Outcome::skipped);
    EXPECT_EQ(skipped[1].dueDate, day("2025-03-01"));
    // The skip takes the due day 03-01 as its closing day, so the next monthly cycle counts from
    // there and is due on 04-01.
    EXPECT_EQ(Engine::cycle(inputFor(chore, "2025-03-01", skipped)).dueDate, day("2025-04-01"));
}

TEST(EngineApply, StaleOpenOccurrencesAreDropped) {
    Occurrence closesA = doneOn("2025-02-01", "c");
    closesA.closes = "a";
    // "c" names "a" as the occurrence it closes, so "a" is dropped from the returned list. With
    // nothing left open, the bookmark needs a new occurrence, which explains the one id requested
    // and the two entries that remain.
    const auto result =
        applied(Action::bookmark(true), inputFor(chore, "2025-02-05", {openOne("a"), closesA}), 1);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].id, "c");
    EXPECT_EQ(result[1].bookmarkedOn, day("2025-02-05"));
}

} // namespace
} // namespace norvalle
