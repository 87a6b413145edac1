/*
 * Checks which actions Offers::make allows for a cycle and its rule, and what becomes of a drop on
 * a day or moment that its kind does not fit. The offer tests vary status, mode, schedule and
 * presumed completion, mostly one at a time, and compare the flags and drop kinds. The drop tests
 * hold allows and resolved against each other: a drop is allowed exactly when it resolves to
 * itself. One test pins the JSON form and its errors.
 */
#include "core/agenda/Offers.hpp"

#include "core/json/RawValueJSON.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

// The defaults leave out the appointment day and the presumed completion, so a test names only
// what it is about.
Cycle cycleIn(Status status, bool withAppointmentDay = false, bool presumedDone = false) {
    Cycle cycle = Cycle::make("t1", status);
    if (withAppointmentDay) {
        cycle.appointmentDate = day("2025-03-10");
    }
    cycle.presumedDone = presumedDone;
    return cycle;
}

Rule ruleOf(Mode mode, Schedule schedule = every("P1Y")) {
    return Rule{std::move(schedule), mode, 10};
}

// An empty optional stands for no drop offered; the names keep the rows of the table readable.
constexpr std::optional<WeekDrop> noWeekDrop;
constexpr std::optional<PanelDrop> noPanelDrop;

TEST(Offers, EachStatusAndModeOffersItsActions) {
    using enum Status;
    const Mode task = Mode::task;
    const Mode appt = Mode::appointment;
    struct Case {
        Status status;
        Mode mode;
        bool withAppointmentDay;
        // Only toBook and overdue offer a call, and only for appointments. Mode also picks the
        // week drop: book or plan before a booking, reschedule or movePlan after it. The panel
        // drop further needs an appointment day, as the last row shows.
        Offers expected;
    } cases[] = {
        // call, book, done, notDone, skip, bookmark, weekDrop, panelDrop
        {dismissed,
         appt,
         true,
         {false, false, false, false, false, false, noWeekDrop, noPanelDrop}},
        {ended, appt, true, {false, false, false, false, false, false, noWeekDrop, noPanelDrop}},
        {paused, appt, true, {false, false, true, false, false, false, noWeekDrop, noPanelDrop}},
        {needsInput,
         appt,
         false,
         {false, false, true, false, false, false, noWeekDrop, noPanelDrop}},
        {toBook, appt, false, {true, true, true, false, true, true, WeekDrop::book, noPanelDrop}},
        {overdue, appt, false, {true, true, true, false, true, true, WeekDrop::book, noPanelDrop}},
        {toDo, appt, false, {false, true, true, false, true, true, WeekDrop::book, noPanelDrop}},
        {scheduled,
         appt,
         false,
         {false, true, true, false, true, true, WeekDrop::book, noPanelDrop}},
        {toBook, task, false, {false, false, true, false, true, true, WeekDrop::plan, noPanelDrop}},
        {overdue,
         task,
         false,
         {false, false, true, false, true, true, WeekDrop::plan, noPanelDrop}},
        {booked,
         appt,
         true,
         {false, false, true, false, false, true, WeekDrop::reschedule,
          PanelDrop::cancelAppointment}},
        {booked,
         task,
         true,
         {false, false, true, false, false, true, WeekDrop::movePlan, PanelDrop::unplanMoment}},
        {booked,
         appt,
         false,
         {false, false, true, false, false, true, WeekDrop::reschedule, noPanelDrop}},
    };
    // notDone is false in each row because cycleIn leaves presumedDone off; a later test covers
    // it.
    for (const Case& c : cases) {
        EXPECT_EQ(Offers::make(cycleIn(c.status, c.withAppointmentDay), ruleOf(c.mode)), c.expected)
            << rawValue(c.status) << " " << rawValue(c.mode) << " " << c.withAppointmentDay;
    }
}

TEST(Offers, SkipOnlyForCyclingSchedules) {
    struct Case {
        const char* name;
        Schedule schedule;
        bool skip;
    } cases[] = {
        {"interval", every("P1M"), true},
        {"seasonal", season("04-01", "06-30"), true},
        {"anchored, renewing", Schedule::anchor("k", DateDuration::parse("P1Y"), true), false},
        {"anchored, not renewing", Schedule::anchor("k", DateDuration::parse("P1Y"), false), false},
        {"once", Schedule::once(), false},
    };
    for (const Case& c : cases) {
        // Status and mode stay at a pair that offers skip for an interval in the table above, so
        // only the schedule can change the answer. An anchored schedule offers none, even when it
        // renews.
        EXPECT_EQ(Offers::make(cycleIn(Status::toBook), ruleOf(Mode::appointment, c.schedule)).skip,
                  c.skip)
            << c.name;
    }
}

TEST(Offers, NotDoneFollowsThePresumedCompletionAlone) {
    // The same statuses are tried with and without a presumed completion. Even ended and
    // dismissed, which offer nothing else in the table, offer notDone with one.
    for (Status status : {Status::dismissed, Status::ended, Status::paused, Status::needsInput,
                          Status::scheduled, Status::booked}) {
        EXPECT_TRUE(Offers::make(cycleIn(status, false, true), ruleOf(Mode::task)).notDone)
            << rawValue(status);
        EXPECT_FALSE(Offers::make(cycleIn(status, false, false), ruleOf(Mode::task)).notDone)
            << rawValue(status);
    }
}

TEST(Offers, JSONFormWritesDropsOnlyWhenSet) {
    const Offers booked = Offers::make(cycleIn(Status::booked, true), ruleOf(Mode::appointment));
    expectJSONForm(booked, R"({"call":false,"book":false,"done":true,"notDone":false,"skip":false,
        "bookmark":true,"weekDrop":"reschedule","panelDrop":"cancelAppointment"})");
    // Neither drop is set here, so both keys are missing from the expected text, while the flags
    // are written even when false.
    const Offers nothing = Offers::make(cycleIn(Status::ended), ruleOf(Mode::task));
    expectJSONForm(nothing, R"({"call":false,"book":false,"done":false,"notDone":false,
        "skip":false,"bookmark":false})");
    // A missing flag is an error, unlike a missing drop. A drop with an unknown value is reported
    // under its own key and not read as unset.
    expectKeyedErrors<Offers>({
        {R"({"call":false,"book":false,"done":false,"notDone":false,"skip":false})",
         JSONDecodingError::Kind::keyNotFound, "bookmark"},
        {R"({"call":false,"book":false,"done":false,"notDone":false,"skip":false,
            "bookmark":false,"weekDrop":"later"})",
         JSONDecodingError::Kind::dataCorrupted, "weekDrop"},
    });
}

// The text in at is a day in the first test and a day with a time in the second. A row whose
// resolved equals its kind expects the drop to be allowed.
struct DropCase {
    WeekDrop kind;
    const char* at;
    WeekDrop resolved;
};

TEST(WeekDrop, DaysBeforeOrAfterTodayResolveByDirection) {
    // Today is 2025-03-10.
    using enum WeekDrop;
    // Kinds that look ahead (book, reschedule, plan, movePlan, replan) turn into complete before
    // today; done and complete turn into replan after it. Today suits both directions: book,
    // replan and done on 2025-03-10 stay as they are.
    const DropCase cases[] = {
        {book, "2025-03-10", book},
        {book, "2025-03-09", complete},
        {reschedule, "2025-03-11", reschedule},
        {reschedule, "2025-03-09", complete},
        {plan, "2025-03-09", complete},
        {movePlan, "2025-03-09", complete},
        {replan, "2025-03-09", complete},
        {replan, "2025-03-10", replan},
        {done, "2025-03-10", done},
        {done, "2025-03-11", replan},
        {complete, "2025-03-01", complete},
        {complete, "2025-03-11", replan},
    };
    const CalendarDate today = day("2025-03-10");
    for (const DropCase& c : cases) {
        // Ties the two functions together, so a change to the rule in one of them has to be made
        // in the other.
        EXPECT_EQ(allows(c.kind, day(c.at), today), c.kind == c.resolved)
            << rawValue(c.kind) << " " << c.at;
        EXPECT_EQ(resolved(c.kind, day(c.at), today), c.resolved)
            << rawValue(c.kind) << " " << c.at;
    }
}

TEST(WeekDrop, MomentsCompareByDayThenMinute) {
    using enum WeekDrop;
    // The current minute still suits both sides: at 09:30 plan and done stay, at 09:29 plan
    // becomes complete, and at 09:31 done becomes replan. The day counts before the time, so 00:00
    // on the 11th is ahead although its clock time is below 09:30.
    const DropCase cases[] = {
        {plan, "2025-03-10T09:30", plan},         {plan, "2025-03-10T09:29", complete},
        {plan, "2025-03-11T00:00", plan},         {book, "2025-03-09T23:59", complete},
        {done, "2025-03-10T09:30", done},         {done, "2025-03-10T09:31", replan},
        {complete, "2025-03-09T23:59", complete}, {complete, "2025-03-11T00:00", replan},
    };
    const LocalDateTime now = LocalDateTime::parse("2025-03-10T09:30");
    for (const DropCase& c : cases) {
        const LocalDateTime at = LocalDateTime::parse(c.at);
        EXPECT_EQ(allows(c.kind, at, now), c.kind == c.resolved) << rawValue(c.kind) << " " << c.at;
        EXPECT_EQ(resolved(c.kind, at, now), c.resolved) << rawValue(c.kind) << " " << c.at;
    }
}

} // namespace
} // namespace norvalle
