/*
 * Checks the short lines that describe a thing's state, its return and its rhythm.
 * StatusLine::make and ComingBack::make read a Cycle, the first together with its Rule, while
 * RhythmLine::make reads a duration or a schedule, with or without the cycle. The results hold a
 * key or a flag with optional details rather than finished wording, so the cases compare them
 * field by field. The last test fixes their JSON forms and the errors for bad input.
 */
#include "core/agenda/ComingBack.hpp"
#include "core/agenda/RhythmLine.hpp"
#include "core/agenda/StatusLine.hpp"
#include "core/json/RawValueJSON.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;
using Key = StatusLine::Key;

// The same booked cycle is run under both rules below, since the mode decides whether it reads as
// planned or as booked.
const Rule taskRule{every("P1Y"), Mode::task, 0};
const Rule appointmentRule{every("P1Y"), Mode::appointment, 10};

// Typed empty values for the expected lines. They are shared by several tests, so they must stay
// empty.
std::optional<CalendarDate> noDay;
std::optional<std::string> noTime;

// The order of choice is a task booked for a day, then a snooze in force, then the plain status. A
// snooze until March 1 therefore leaves a task planned for March 10 as it is, but replaces the
// line of a booked appointment, and the time 09:30 goes with it.
TEST(StatusLine, PlannedTaskThenSnoozeThenStatus) {
    Cycle bookedWithTime = Cycle::make("t1", Status::booked);
    bookedWithTime.appointmentDate = day("2025-03-10");
    bookedWithTime.appointmentTime = "09:30";
    Cycle bookedSnoozed = bookedWithTime;
    bookedSnoozed.snoozed = true;
    bookedSnoozed.snoozedUntil = day("2025-03-01");
    // Without a day there is nothing to plan for, so even a task falls back to the booked key with
    // no details.
    Cycle bookedWithoutDay = Cycle::make("t1", Status::booked);
    Cycle overdueSnoozed = Cycle::make("t1", Status::overdue);
    // An overdue line takes its date from the end of the moment, and has none when that is not
    // set.
    overdueSnoozed.momentEnd = day("2025-02-01");
    overdueSnoozed.snoozed = true;
    overdueSnoozed.snoozedUntil = day("2025-03-05");
    // A snooze counts only when both the flag and the day are set. This copy lacks the day and the
    // next lacks the flag, and both read as overdue since February 1.
    Cycle snoozeFlagOnly = overdueSnoozed;
    snoozeFlagOnly.snoozedUntil.reset();
    Cycle snoozeDayOnly = overdueSnoozed;
    snoozeDayOnly.snoozed = false;

    struct Case {
        const char* name;
        Cycle cycle;
        Rule rule;
        StatusLine expected;
    } cases[] = {
        {"booked task", bookedWithTime, taskRule, {Key::planned, day("2025-03-10"), "09:30"}},
        {"booked appointment",
         bookedWithTime,
         appointmentRule,
         {Key::booked, day("2025-03-10"), "09:30"}},
        {"planned task before snooze",
         bookedSnoozed,
         taskRule,
         {Key::planned, day("2025-03-10"), "09:30"}},
        {"booked appointment snoozed",
         bookedSnoozed,
         appointmentRule,
         {Key::snoozed, day("2025-03-01"), noTime}},
        {"booked task without day", bookedWithoutDay, taskRule, {Key::booked, noDay, noTime}},
        {"overdue snoozed", overdueSnoozed, taskRule, {Key::snoozed, day("2025-03-05"), noTime}},
        {"snooze flag without day",
         snoozeFlagOnly,
         taskRule,
         {Key::overdue, day("2025-02-01"), noTime}},
        {"snooze day not in force",
         snoozeDayOnly,
         taskRule,
         {Key::overdue, day("2025-02-01"), noTime}},
        {"overdue without end",
         Cycle::make("t1", Status::overdue),
         taskRule,
         {Key::overdue, noDay, noTime}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusLine::make(c.cycle, c.rule), c.expected) << c.name;
    }
}

TEST(StatusLine, StatusesWithoutDetailsMapOneToOne) {
    const std::pair<Status, Key> cases[] = {
        {Status::needsInput, Key::needsInput}, {Status::ended, Key::ended},
        {Status::paused, Key::paused},         {Status::dismissed, Key::dismissed},
        {Status::toBook, Key::toBook},         {Status::toDo, Key::toDo},
    };
    for (const auto& [status, key] : cases) {
        Cycle cycle = Cycle::make("t1", status);
        // Both dates are filled in on purpose: these statuses must drop them, which a bare cycle
        // could not show.
        cycle.dueDate = day("2025-03-10");
        cycle.momentEnd = day("2025-03-01");
        // The parentheses around the expected value keep the macro from splitting it at the commas
        // inside the braces.
        EXPECT_EQ(StatusLine::make(cycle, appointmentRule), (StatusLine{key, noDay, noTime}))
            << rawValue(status);
    }
}

// Now and month count as near and give scheduledDay; quarter and no urgency give scheduled, though
// the date is still passed on. The start of the season goes before the due day, so April 1 is told
// and not June 30. With neither day, even a near thing stays plainly scheduled.
TEST(StatusLine, ScheduledIsToldToTheDayWhenNear) {
    struct Case {
        const char* name;
        std::optional<Urgency> urgency;
        std::optional<CalendarDate> seasonStart;
        std::optional<CalendarDate> dueDate;
        StatusLine expected;
    } cases[] = {
        {"month, season start",
         Urgency::month,
         day("2025-04-01"),
         day("2025-06-30"),
         {Key::scheduledDay, day("2025-04-01"), noTime}},
        {"now, due day",
         Urgency::now,
         noDay,
         day("2025-06-30"),
         {Key::scheduledDay, day("2025-06-30"), noTime}},
        {"quarter",
         Urgency::quarter,
         noDay,
         day("2025-06-30"),
         {Key::scheduled, day("2025-06-30"), noTime}},
        {"no urgency",
         std::nullopt,
         noDay,
         day("2025-06-30"),
         {Key::scheduled, day("2025-06-30"), noTime}},
        {"no day", Urgency::month, noDay, noDay, {Key::scheduled, noDay, noTime}},
    };
    for (const Case& c : cases) {
        Cycle cycle = Cycle::make("t1", Status::scheduled);
        cycle.urgency = c.urgency;
        cycle.seasonStart = c.seasonStart;
        cycle.dueDate = c.dueDate;
        EXPECT_EQ(StatusLine::make(cycle, taskRule), c.expected) << c.name;
    }
}

TEST(ComingBack, DayAndNearness) {
    Cycle cycle = Cycle::make("t1", Status::scheduled);
    // With neither a season start nor a due day there is no return to tell, so the result is empty
    // rather than a line without a date.
    EXPECT_EQ(ComingBack::make(cycle), std::nullopt);
    cycle.dueDate = day("2025-06-30");
    // Only now and month are near enough to be told to the day; late is not, although it is the
    // most pressing. The first pair is spelled out so that the bare braces after it get their
    // type.
    for (auto [urgency, near] : {std::pair{Urgency::late, false},
                                 {Urgency::now, true},
                                 {Urgency::month, true},
                                 {Urgency::quarter, false},
                                 {Urgency::later, false}}) {
        cycle.urgency = urgency;
        EXPECT_EQ(ComingBack::make(cycle), (ComingBack{day("2025-06-30"), near}))
            << rawValue(urgency);
    }
    // The due day is still set, so this shows that the season start is preferred when both are
    // there.
    cycle.seasonStart = day("2025-04-01");
    EXPECT_EQ(ComingBack::make(cycle)->date, day("2025-04-01"));
}

RhythmLine counted(RhythmLine::Key key, std::int64_t count) {
    return {key, count, std::nullopt};
}

// Months decide first: whole twelves become years, so P1Y is 1 year while P1Y6M is 18 months. Only
// without months do the days count, as weeks when seven divides them: P1W7D is 14 days, hence 2
// weeks, and P10D stays 10 days. Zero is divisible by seven and so reads as 0 weeks. In P2Y3W the
// weeks are left out of the line.
TEST(RhythmLine, DurationsPickTheirUnitAndKeepTheirSign) {
    using enum RhythmLine::Key;
    const std::pair<const char*, RhythmLine> cases[] = {
        {"P1Y", counted(years, 1)},   {"P1Y6M", counted(months, 18)},
        {"P14D", counted(weeks, 2)},  {"P1W7D", counted(weeks, 2)},
        {"P10D", counted(days, 10)},  {"P0D", counted(weeks, 0)},
        {"P2Y3W", counted(years, 2)}, {"P3M", counted(months, 3)},
        {"-P1Y", counted(years, -1)}, {"-P1Y6M", counted(months, -18)},
        {"-P2W", counted(weeks, -2)}, {"-P10D", counted(days, -10)},
        {"-P0D", counted(weeks, 0)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(RhythmLine::make(DateDuration::parse(text)), expected) << text;
        // An interval schedule must give the same line as its bare duration, so each text goes
        // through both overloads.
        EXPECT_EQ(RhythmLine::make(every(text)), expected) << text;
    }
}

TEST(RhythmLine, SchedulesWithAndWithoutTheCycle) {
    using enum RhythmLine::Key;
    const Schedule renewing = Schedule::anchor("k", DateDuration::parse("P1Y"), true);
    const Schedule single = Schedule::anchor("k", DateDuration::parse("P1Y"), false);
    const RhythmLine renewLine{renew, std::nullopt, std::nullopt};
    const RhythmLine onceLine{once, std::nullopt, std::nullopt};
    // A season comes round once a year, whatever its length.
    EXPECT_EQ(RhythmLine::make(season("12-01", "02-28")), counted(years, 1));
    EXPECT_EQ(RhythmLine::make(renewing), renewLine);
    EXPECT_EQ(RhythmLine::make(single), onceLine);
    EXPECT_EQ(RhythmLine::make(Schedule::once()), onceLine);

    // This cycle has no due day yet. A single anchored schedule then reads as missing instead of
    // once, while a schedule that really is once stays the same.
    Cycle cycle = Cycle::make("t1", Status::scheduled);
    EXPECT_EQ(RhythmLine::make(single, cycle), (RhythmLine{missing, std::nullopt, std::nullopt}));
    EXPECT_EQ(RhythmLine::make(Schedule::once(), cycle), onceLine);
    // From here on the due day is known, and an anchored schedule tells that date instead of
    // renew. Intervals and seasons ignore it and keep their counts.
    cycle.dueDate = day("2026-05-01");
    EXPECT_EQ(RhythmLine::make(renewing, cycle), (RhythmLine{dueOn, std::nullopt, cycle.dueDate}));
    EXPECT_EQ(RhythmLine::make(every("P6M"), cycle), counted(months, 6));
    EXPECT_EQ(RhythmLine::make(season("04-01", "06-30"), cycle), counted(years, 1));
}

TEST(StatusLines, JSONForms) {
    expectJSONForm(StatusLine{Key::booked, day("2025-03-10"), "09:30"},
                   R"({"key":"booked","date":"2025-03-10","time":"09:30"})");
    // Details that are not set are left out of the object instead of being written as null.
    expectJSONForm(StatusLine{Key::toBook, noDay, noTime}, R"({"key":"toBook"})");
    expectJSONForm(ComingBack{day("2025-03-10"), true}, R"({"date":"2025-03-10","toTheDay":true})");
    expectJSONForm(counted(RhythmLine::Key::months, -18), R"({"key":"months","count":-18})");
    expectJSONForm(RhythmLine{RhythmLine::Key::dueOn, std::nullopt, day("2026-05-01")},
                   R"({"key":"dueOn","date":"2026-05-01"})");
    // An unknown key name is corrupt data and an absent one is a missing key, and both errors must
    // point at the field. The name late belongs to an urgency, not to a status line.
    expectKeyedErrors<StatusLine>(
        {{R"({"key":"late"})", JSONDecodingError::Kind::dataCorrupted, "key"},
         {R"({"date":"2025-03-10"})", JSONDecodingError::Kind::keyNotFound, "key"}});
    // The nearness flag has no default when read: a date alone is refused.
    expectKeyedErrors<ComingBack>(
        {{R"({"date":"2025-03-10"})", JSONDecodingError::Kind::keyNotFound, "toTheDay"}});
    expectKeyedErrors<RhythmLine>(
        {{R"({"key":"fortnights"})", JSONDecodingError::Kind::dataCorrupted, "key"}});
}

} // namespace
} // namespace norvalle
