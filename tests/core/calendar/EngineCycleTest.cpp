/*
 * Tests Engine::cycle, which derives the current cycle of a thing from its schedule, occurrences,
 * anchors and today, plus two functions built around the same rules. Tables cover interval, once,
 * anchor and seasonal schedules; later tests add appointments, snoozes, bookmarks, pauses and
 * surplus open occurrences. Most expectations follow one path: find the day the cycle counts from,
 * step to the due date, go back by the lead time to open the window, then judge the status against
 * today. Things start on 2025-01-01 unless an occurrence or anchor says otherwise.
 */
#include "core/calendar/EngineCycle.hpp"

#include "core/calendar/EngineError.hpp"
#include "core/calendar/EngineWindow.hpp"
#include "tests/core/calendar/EngineFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace engineFixtures;

std::optional<CalendarDate> on(const char* text) {
    return day(text);
}

EngineError caughtEngineError(const EngineInput& input) {
    try {
        Engine::cycle(input);
    } catch (const EngineError& error) {
        return error;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still
    // be returned.
    ADD_FAILURE() << "no EngineError thrown";
    return EngineError::invalidDate();
}

// The dates and verdict of a cycle, compared as one value per case.
struct Verdict {
    Status status;
    std::optional<CalendarDate> dueDate, bookFrom, momentEnd;
    std::optional<CalendarDate> actionDate;
    std::optional<Urgency> urgency;
    // The default lets a case leave out the last value when bookNow is false.
    bool bookNow = false;

    // Copies just the compared members. Fields outside them, such as leadTimeDays or seasonStart,
    // need their own checks.
    static Verdict of(const Cycle& cycle) {
        return {cycle.status,     cycle.dueDate, cycle.bookFrom, cycle.momentEnd,
                cycle.actionDate, cycle.urgency, cycle.bookNow};
    }
    bool operator==(const Verdict&) const = default;
};

// GoogleTest finds this operator through the namespace of Verdict and prints both sides of a
// failed comparison with it. An absent date or urgency appears as "-".
std::ostream& operator<<(std::ostream& out, const Verdict& verdict) {
    auto text = [](const std::optional<CalendarDate>& date) {
        return date ? date->description() : std::string("-");
    };
    return out << rawValue(verdict.status) << " due " << text(verdict.dueDate) << " from "
               << text(verdict.bookFrom) << " end " << text(verdict.momentEnd) << " act "
               << text(verdict.actionDate) << " urgency "
               << (verdict.urgency ? rawValue(*verdict.urgency) : "-") << " bookNow "
               << verdict.bookNow;
}

TEST(EngineCycle, IntervalAndOnceWindows) {
    Tracker ownLead = thing(every("P1Y"), Mode::task);
    // An own lead time bypasses the derived one: 2025-01-01 plus 500 days is 2026-05-16.
    ownLead.leadTimeDays = 500;
    Tracker weeklyWithLongLead = thing(every("P1W"));
    // With weekly steps, 10 days of lead would open the window before the last completion. It is
    // held at that completion, 2025-03-01 instead of 02-26, and bookNow is set.
    weeklyWithLongLead.leadTimeDays = 10;
    // In a first cycle the due date is the start plus the lead time, and the window opens at the
    // start. The moment ends the wait before the due date: 01-25 less 10 days is 01-15. A wait of
    // -17 gives a lead of 14 - 17 = -3, raised to 0, so the due date is 01-01 and the moment ends
    // 17 days after it, on 01-18. Later cycles step from the last closing day: a skip due 02-10
    // gives 03-10, with the window opening 14 days earlier on 02-24.
    struct Case {
        const char* name;
        EngineInput input;
        Verdict expected;
        int64_t leadTime;
    } cases[] = {
        {"new yearly appointment: lead 14 + 10, bookable from the start",
         inputFor(thing(every("P1Y"), Mode::appointment, 10), "2025-01-01"),
         {Status::toBook, on("2025-01-25"), on("2025-01-01"), on("2025-01-15"), on("2025-01-01"),
          Urgency::now},
         24},
        {"fortnightly task without wait: lead 7",
         inputFor(thing(every("P2W")), "2024-12-20"),
         {Status::scheduled, on("2025-01-08"), on("2025-01-01"), on("2025-01-08"), on("2025-01-01"),
          Urgency::month},
         7},
        {"own lead time is used beyond the cap",
         inputFor(ownLead, "2025-01-01"),
         {Status::toDo, on("2026-05-16"), on("2025-01-01"), on("2026-05-16"), on("2025-01-01"),
          Urgency::now},
         500},
        {"a negative derived lead time becomes 0",
         inputFor(thing(every("P1Y"), Mode::appointment, -17), "2025-01-01"),
         {Status::toBook, on("2025-01-01"), on("2025-01-01"), on("2025-01-18"), on("2025-01-01"),
          Urgency::now},
         0},
        {"lead time longer than the interval books from the last completion",
         inputFor(weeklyWithLongLead, "2025-03-02", {doneOn("2025-03-01")}),
         {Status::toDo, on("2025-03-08"), on("2025-03-01"), on("2025-03-08"), on("2025-03-02"),
          Urgency::now, true},
         10},
        {"a skip after the last completion counts from its due day",
         inputFor(thing(every("P1M")), "2025-03-01",
                  {doneOn("2025-01-10"), skippedDue("2025-02-10")}),
         {Status::toDo, on("2025-03-10"), on("2025-02-24"), on("2025-03-10"), on("2025-03-01"),
          Urgency::now},
         14},
        {"a missed occurrence does not count",
         inputFor(thing(every("P1M")), "2025-02-01", {[] {
                      // Only the outcome changes, and the completion day stays set, so the case
                      // shows that the outcome decides. The thing is treated as never done and
                      // stays due on 2025-01-15.
                      Occurrence missed = doneOn("2025-01-20");
                      missed.outcome = Outcome::missed;
                      return missed;
                  }()}),
         {Status::overdue, on("2025-01-15"), on("2025-01-01"), on("2025-01-15"), on("2025-02-01"),
          Urgency::late},
         14},
        {"the due anchor sets the first due day",
         inputFor(thing(every("P1Y")), "2025-01-01", {}, {{"due", day("2025-06-01")}}),
         {Status::scheduled, on("2025-06-01"), on("2025-05-18"), on("2025-06-01"), on("2025-05-18"),
          Urgency::later},
         14},
        {"the due anchor is ignored once there is a closing day",
         inputFor(thing(every("P1Y")), "2025-01-01", {doneOn("2024-12-01")},
                  {{"due", day("2025-06-01")}}),
         {Status::scheduled, on("2025-12-01"), on("2025-11-17"), on("2025-12-01"), on("2025-11-17"),
          Urgency::later},
         14},
        {"a once thing is due start + lead time and late after it",
         inputFor(thing(Schedule::once()), "2025-01-16"),
         {Status::overdue, on("2025-01-15"), on("2025-01-01"), on("2025-01-15"), on("2025-01-16"),
          Urgency::late},
         14},
        {"a done once thing has ended",
         inputFor(thing(Schedule::once()), "2025-02-01", {doneOn("2025-01-10")}),
         {Status::ended, {}, {}, {}, {}, {}},
         14},
        {"a done once thing with an extra open occurrence is overdue without dates",
         inputFor(thing(Schedule::once()), "2025-02-01", {doneOn("2025-01-10"), openOne()}),
         {Status::overdue, {}, {}, {}, on("2025-02-01"), Urgency::late},
         14},
    };
    for (const Case& c : cases) {
        const Cycle cycle = Engine::cycle(c.input);
        EXPECT_EQ(Verdict::of(cycle), c.expected) << c.name;
        // Checked apart from the verdict because the lead time is filled in even when the thing
        // has ended and has no dates.
        EXPECT_EQ(cycle.leadTimeDays, c.leadTime) << c.name;
        EXPECT_EQ(cycle.trackerId, "t1") << c.name;
    }
}

TEST(EngineCycle, AnchorSchedules) {
    auto anchored = [](bool renew) {
        return thing(Schedule::anchor("birth", DateDuration::parse("P1M"), renew));
    };
    const std::map<std::string, CalendarDate> anchors = {{"birth", day("2025-03-01")}};
    // The anchor date stored in the completion equals the current one, which marks that date as
    // used. The same history then gives needsInput or ended, depending only on the renew flag.
    Occurrence usedIt = doneOn("2025-04-01");
    usedIt.anchorValue = day("2025-03-01");
    struct Case {
        const char* name;
        EngineInput input;
        Verdict expected;
    } cases[] = {
        {"no anchor date asks for input now",
         inputFor(anchored(false), "2025-02-01"),
         {Status::needsInput, {}, {}, {}, on("2025-02-01"), Urgency::now}},
        {"due the offset after the anchor date",
         inputFor(anchored(false), "2025-02-01", {}, anchors),
         {Status::scheduled, on("2025-04-01"), on("2025-03-18"), on("2025-04-01"), on("2025-03-18"),
          Urgency::quarter}},
        {"a used anchor date that renews asks for a new one",
         inputFor(anchored(true), "2025-05-01", {usedIt}, anchors),
         {Status::needsInput, {}, {}, {}, on("2025-05-01"), Urgency::now}},
        {"a used anchor date that does not renew has ended",
         inputFor(anchored(false), "2025-05-01", {usedIt}, anchors),
         {Status::ended, {}, {}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        // With the anchor on 03-01, an offset of one month gives 04-01 and the window opens 14
        // days earlier on 03-18. Seen from 02-01 that is 45 days away, hence quarter.
        EXPECT_EQ(Verdict::of(Engine::cycle(c.input)), c.expected) << c.name;
    }
}

TEST(EngineCycle, SeasonsSkipTheOnesAlreadyDone) {
    // The season runs over the turn of the year, so on 2025-01-15 the running one began in the
    // previous year. A completion on 2024-12-20 falls inside it and moves the cycle to the season
    // from 2025-11-01, although its year differs from that of today.
    const Tracker winter = thing(season("11-01", "02-28"));
    struct Case {
        const char* name;
        EngineInput input;
        const char* seasonStart;
        const char* due;
    } cases[] = {
        {"the running season over the turn of the year", inputFor(winter, "2025-01-15"),
         "2024-11-01", "2025-02-28"},
        {"done in December: the next season",
         inputFor(winter, "2025-01-15", {doneOn("2024-12-20")}), "2025-11-01", "2026-02-28"},
        {"a skip inside the season counts like a completion",
         inputFor(winter, "2025-01-15", {skippedDue("2025-02-28")}), "2025-11-01", "2026-02-28"},
        {"a season that has ended is passed over",
         inputFor(thing(season("03-01", "03-31")), "2025-04-02"), "2026-03-01", "2026-03-31"},
    };
    for (const Case& c : cases) {
        const Cycle cycle = Engine::cycle(c.input);
        EXPECT_EQ(cycle.seasonStart, day(c.seasonStart)) << c.name;
        EXPECT_EQ(cycle.dueDate, day(c.due)) << c.name;
        EXPECT_EQ(cycle.momentEnd, day(c.due)) << c.name;
        // These seasons have no wait, so booking opens with the season itself and the moment ends
        // with it.
        EXPECT_EQ(cycle.bookFrom, day(c.seasonStart)) << c.name;
        EXPECT_FALSE(cycle.bookNow) << c.name;
    }
}

TEST(EngineCycle, SeasonalAppointmentWindowNeverEndsBeforeItOpens) {
    // Booking opens 20 days before the season, but a skip on 02-20 moves it to
    // that day, after the season end minus the wait (02-18).
    const EngineInput input = inputFor(thing(season("03-01", "03-10"), Mode::appointment, 20),
                                       "2025-02-01", {skippedDue("2025-02-20")});
    const Cycle cycle = Engine::cycle(input);
    EXPECT_EQ(cycle.bookFrom, day("2025-02-20"));
    EXPECT_EQ(cycle.momentEnd, day("2025-02-20"));
    // The skip lies before the season and does not use it up; only the booking window shifts. The
    // due date stays at the season end, 2025-03-10.
    EXPECT_EQ(cycle.dueDate, day("2025-03-10"));
    EXPECT_EQ(cycle.status, Status::scheduled);
}

TEST(EngineCycle, PastAppointmentsArePresumedKept) {
    const Tracker checkUp = thing(every("P6M"), Mode::appointment, 10);
    EngineInput yesterday = inputFor(checkUp, "2025-03-11", {bookedFor("2025-03-10")});
    // No clock time is given, and none is needed once the appointment day itself is over.
    const Cycle presumed = Engine::cycle(yesterday);
    EXPECT_TRUE(presumed.presumedDone);
    EXPECT_EQ(presumed.presumedDoneOn, day("2025-03-10"));
    EXPECT_EQ(presumed.lastDoneOn, day("2025-03-10"));
    // The presumed visit acts as a completion, so the next due date is six months after 03-10. The
    // appointment then belongs to the finished cycle and is no longer reported, as the check on
    // appointmentDate shows.
    EXPECT_EQ(presumed.dueDate, day("2025-09-10"));
    EXPECT_EQ(presumed.status, Status::scheduled);
    EXPECT_FALSE(presumed.appointmentDate);

    struct Case {
        const char* name;
        const char* time;
        // On the appointment day the clock decides, in minutes of the day. At 15:00 the
        // appointment is at minute 900: 899 and 900 still count as booked, and 901 is the first
        // minute at which it is presumed kept. Without a clock, or with a time that cannot be
        // read, the thing stays booked until the day is over.
        std::optional<LocalDateTime> now;
        bool presumedDone;
    } cases[] = {
        {"a minute before", "15:00", LocalDateTime{day("2025-03-11"), 14 * 60 + 59}, false},
        {"at the minute itself", "15:00", LocalDateTime{day("2025-03-11"), 15 * 60}, false},
        {"a minute after", "15:00", LocalDateTime{day("2025-03-11"), 15 * 60 + 1}, true},
        {"without the minute only the day counts", "15:00", std::nullopt, false},
        {"an unreadable time counts by the day", "3pm", LocalDateTime{day("2025-03-11"), 23 * 60},
         false},
    };
    for (const Case& c : cases) {
        EngineInput today = inputFor(checkUp, "2025-03-11", {bookedFor("2025-03-11", c.time)});
        today.now = c.now;
        const Cycle cycle = Engine::cycle(today);
        EXPECT_EQ(cycle.presumedDone, c.presumedDone) << c.name;
        if (!c.presumedDone) {
            EXPECT_EQ(cycle.status, Status::booked) << c.name;
            EXPECT_EQ(cycle.actionDate, day("2025-03-11")) << c.name;
            // The time is passed through as it was entered, so even "3pm" comes back unchanged.
            EXPECT_EQ(cycle.appointmentTime, std::string(c.time)) << c.name;
        }
    }
}

TEST(EngineCycle, SnoozeAndBookmarkOfTheOpenOccurrence) {
    const Tracker chore = thing(every("P1M"));
    auto snoozedUntil = [&](const char* until) {
        // The last completion on 01-01 makes the thing due on 02-01, so on 03-01 it is overdue in
        // every case. The snooze changes when to act and how urgent that is, not the status.
        Occurrence open = openOne();
        open.snoozedUntil = day(until);
        open.bookmarkedOn = day("2025-01-01");
        return inputFor(chore, "2025-03-01", {doneOn("2025-01-01"), open});
    };
    struct Case {
        const char* name;
        const char* until;
        bool snoozed;
        const char* actionDate;
        Urgency urgency;
    } cases[] = {
        {"ends tomorrow", "2025-03-02", true, "2025-03-02", Urgency::month},
        {"ends in 31 days", "2025-04-01", true, "2025-04-01", Urgency::quarter},
        {"its last day is over", "2025-03-01", false, "2025-03-01", Urgency::late},
    };
    for (const Case& c : cases) {
        const Cycle cycle = Engine::cycle(snoozedUntil(c.until));
        EXPECT_EQ(cycle.status, Status::overdue) << c.name;
        EXPECT_EQ(cycle.snoozed, c.snoozed) << c.name;
        // The date is still reported on the day the snooze runs out, though snoozed is false and
        // the action date is back to today.
        EXPECT_EQ(cycle.snoozedUntil, day(c.until)) << c.name;
        EXPECT_EQ(cycle.actionDate, day(c.actionDate)) << c.name;
        EXPECT_EQ(cycle.urgency, c.urgency) << c.name;
        EXPECT_TRUE(cycle.bookmarked) << c.name;
    }
}

TEST(EngineCycle, PausedAndDismissedThings) {
    Tracker paused = thing(every("P1M"));
    paused.state = TrackerState::paused;
    Occurrence snoozed = openOne();
    snoozed.snoozedUntil = day("2025-06-01");
    const Cycle pausedCycle =
        Engine::cycle(inputFor(paused, "2025-03-01", {doneOn("2025-01-01"), snoozed}));
    EXPECT_EQ(pausedCycle.status, Status::paused);
    // A paused thing keeps its dates, counted from the last completion, but asks for nothing:
    // there is no action date or urgency, and the snooze until 06-01 is not reported as active.
    EXPECT_EQ(pausedCycle.dueDate, day("2025-02-01"));
    EXPECT_FALSE(pausedCycle.actionDate);
    EXPECT_FALSE(pausedCycle.urgency);
    EXPECT_FALSE(pausedCycle.snoozed);

    // A dismissed thing is answered before its history is judged.
    Tracker dismissed = thing(every("P1M"));
    dismissed.state = TrackerState::dismissed;
    const Cycle dismissedCycle = Engine::cycle(
        inputFor(dismissed, "2025-03-01", {doneOn("2025-01-01"), openOne("a"), openOne("b")}));
    // Two open occurrences would raise an error for an active thing, yet here they do not.
    // Comparing the whole value shows that only the last completion is filled in.
    Cycle expected = Cycle::make("t1", Status::dismissed);
    expected.lastDoneOn = day("2025-01-01");
    EXPECT_EQ(dismissedCycle, expected);
}

TEST(EngineCycle, OpenOccurrencesAfterDroppingClosedOnes) {
    const Tracker chore = thing(every("P1M"));
    // Two open occurrences leave no way to tell which one the cycle belongs to, so the engine
    // throws rather than picking one.
    EXPECT_EQ(caughtEngineError(inputFor(chore, "2025-03-01", {openOne("a"), openOne("b")})),
              EngineError::openOccurrenceExists());

    // Another device's completion closes "a": only "b" stays open.
    Occurrence closesA = doneOn("2025-02-20", "c");
    closesA.closes = "a";
    Occurrence bookmarkedB = openOne("b");
    bookmarkedB.bookmarkedOn = day("2025-02-25");
    const Cycle cycle =
        Engine::cycle(inputFor(chore, "2025-03-01", {openOne("a"), closesA, bookmarkedB}));
    // The bookmark proves that "b" is the open occurrence that was read. The completion of "c" on
    // 02-20 also sets the next due date, one month on at 03-20.
    EXPECT_TRUE(cycle.bookmarked);
    EXPECT_EQ(cycle.dueDate, day("2025-03-20"));
}

// A step that does not lead forward can never produce a later due date, so after a completion the
// thing ends instead of repeating the same or an earlier day. Before any completion the step is
// not taken yet and the thing is due as usual.
TEST(EngineCycle, NonForwardStepsYieldNoNextCycle) {
    for (const char* step : {"P0D", "-P1W", "-P1M"}) {
        const Tracker odd = thing(every(step));
        EXPECT_EQ(Engine::cycle(inputFor(odd, "2025-03-01", {doneOn("2025-02-01")})).status,
                  Status::ended)
            << step;
        // The first cycle does not use the step.
        const Cycle first = Engine::cycle(inputFor(odd, "2025-01-01"));
        EXPECT_EQ(first.status, Status::toDo) << step;
        // The window must stay in order, whatever direction the step has.
        EXPECT_LE(*first.bookFrom, *first.momentEnd) << step;
    }
}

// Parts of one sign move a day their way; mixed ones are read on the calendar.
TEST(EngineCycle, ForwardStepsAsTheCalendarMovesADay) {
    // The expected values turn on single days. One month less 30 days lands a day ahead and is
    // forward; less 31 it lands on the origin and is not. The negative flag flips every part, so
    // one month and -32 days become minus one month and 32 days, which is forward. The cases at
    // the limits of int64 must yield an answer as well.
    struct Case {
        DateDuration step;
        bool forward;
    } cases[] = {
        {DateDuration::make(0, 0, 0, 0), false},
        {DateDuration::make(0, 0, 0, 1), true},
        {DateDuration::make(0, 1, 0, 0), true},
        {DateDuration::make(0, 1, 0, 0, true), false},
        {DateDuration::make(0, 0, -1, 0), false},
        {DateDuration::make(0, 1, 0, -30), true},
        {DateDuration::make(0, 1, 0, -31), false},
        {DateDuration::make(0, -1, 0, 32), true},
        {DateDuration::make(0, 1, 0, -32, true), true},
        {DateDuration::make(0, 1, 0, -31, true), false},
        {DateDuration::make(INT64_MAX, 0, 0, INT64_MIN), false},
        {DateDuration::make(INT64_MAX, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::isForwardStep(c.step), c.forward) << c.step.description();
        // The second check adds the step to a real day and compares, so isForwardStep and the
        // calendar arithmetic have to agree. Landing on the origin itself is not forward, hence
        // the strict comparison.
        const CalendarDate origin{0};
        EXPECT_EQ(origin.adding(c.step) > origin, c.forward) << c.step.description();
    }
}

TEST(EngineCycle, CycleAfterTheBookedAppointment) {
    const Tracker checkUp = thing(every("P1Y"), Mode::appointment, 10);
    const std::optional<Cycle> next =
        Engine::cycleAfterAppointment(inputFor(checkUp, "2025-03-01", {bookedFor("2025-04-01")}));
    // The checks below dereference the optional, so the test has to stop here if it is empty.
    ASSERT_TRUE(next);
    // The appointment of 2025-04-01 is still ahead on 03-01, but the next cycle is worked out as
    // if it had been kept: one year after it, with that day as the last completion.
    EXPECT_EQ(next->dueDate, day("2026-04-01"));
    EXPECT_EQ(next->lastDoneOn, day("2025-04-01"));

    // An open occurrence without an appointment gives nothing to count from, and a once thing has
    // no cycle after its appointment; both yield an empty result rather than an error.
    EXPECT_FALSE(Engine::cycleAfterAppointment(inputFor(checkUp, "2025-03-01", {openOne()})));
    const Tracker once = thing(Schedule::once(), Mode::appointment);
    EXPECT_FALSE(
        Engine::cycleAfterAppointment(inputFor(once, "2025-03-01", {bookedFor("2025-04-01")})));
}

} // namespace
} // namespace norvalle
