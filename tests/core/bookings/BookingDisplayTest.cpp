/*
 * Decides how bookings appear in an agenda that may also hold events mirroring them. `display`
 * picks the occurrences to mask and the done slots to draw, `hidden` turns masked ids into the
 * events and calendar copies to leave out, and the remaining functions find the events or bookings
 * concerned by an undo or a change of agenda. The builders start from an open occurrence and add
 * an outcome or an event link. The fixed `today` separates past from upcoming bookings throughout.
 */
#include "core/bookings/BookingDisplay.hpp"

#include "core/bookings/BookingAfterChanges.hpp"
#include "core/bookings/BookingDisplayJSON.hpp"
#include "core/calendar/DateDuration.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BookingEvents::AgendaChange;
using BookingEvents::Display;
using BookingEvents::Done;
using BookingEvents::Hidden;
using std::nullopt;
using Ids = std::vector<std::string>;

const CalendarDate today = CalendarDate::parse("2024-05-10");

// No outcome is set, so the result counts as open until `closed` is applied to it.
Occurrence occurrence(std::string id, std::optional<const char*> date = nullopt,
                      std::optional<std::string> time = nullopt) {
    Occurrence made;
    made.id = std::move(id);
    if (date) {
        made.appointmentDate = day(*date);
    }
    made.appointmentTime = std::move(time);
    return made;
}

// The completion day, 2024-05-08, differs from the appointment days used with it, so an expected
// slot shows which of the two dates was taken. Passing nullopt for `by` means nobody is recorded
// as having done it.
Occurrence closed(Occurrence made, Outcome outcome, std::optional<std::string> by = "me") {
    made.outcome = outcome;
    made.completedOn = day("2024-05-08");
    made.doneBy = std::move(by);
    return made;
}

// The cycle's appointment is set apart from the dates of the occurrences, which lets a case make
// them disagree.
Engine::ListedThing thing(std::optional<const char*> appointment,
                          std::vector<Occurrence> occurrences) {
    Engine::ListedThing entry;
    entry.tracker.id = "t1";
    if (appointment) {
        entry.cycle.appointmentDate = day(*appointment);
    }
    entry.occurrences = std::move(occurrences);
    return entry;
}

Display shown(const Engine::ListedThing& entry, std::optional<LocalDateTime> now,
              CalendarDate on = today) {
    return BookingEvents::display({entry}, on, now);
}

// The appointment minute itself is not yet past: at 16:00, minute 960, there is no slot, and at
// 961 there is. Without a clock time only the day counts, so the slot waits until the next day.
// The occurrence is masked in all four situations.
TEST(BookingDisplay, ABookingTurnsIntoADoneSlotOnceItsTimeHasPassed) {
    auto entry = thing("2024-05-10", {occurrence("o1", "2024-05-10", "16:00")});
    Done slot{"o1", "t1", today, "16:00"};
    EXPECT_EQ(shown(entry, LocalDateTime{today, 16 * 60}), (Display{{"o1"}, {}}));
    EXPECT_EQ(shown(entry, LocalDateTime{today, 16 * 60 + 1}), (Display{{"o1"}, {slot}}));
    EXPECT_EQ(shown(entry, nullopt), (Display{{"o1"}, {}}));
    EXPECT_EQ(shown(entry, nullopt, today.addingDays(1)), (Display{{"o1"}, {slot}}));
}

TEST(BookingDisplay, WhichOccurrencesTheAgendaDrawsItself) {
    struct Case {
        const char* name;
        Engine::ListedThing entry;
        Display expected;
    };
    // An open occurrence is taken over only when its date is the cycle's appointment: the 15th
    // against the 20th leaves it alone. Closed ones need the outcome `done`; without an
    // appointment date they also need a recorded person and then stand on the completion day.
    // Slots sort by day and then by occurrence id, so o1 at 18:00 precedes o2 at 08:00, while
    // masked ids sort by id alone.
    const Case cases[] = {
        {"future booking that is not the cycle's appointment",
         thing("2024-05-20", {occurrence("o1", "2024-05-15", "10:00")}),
         {}},
        {"done appointment while a new one is booked",
         thing("2024-05-20", {closed(occurrence("o1", "2024-05-03", "10:00"), Outcome::done)}),
         {{"o1"}, {{"o1", "t1", day("2024-05-03"), "10:00"}}}},
        {"skipped appointment",
         thing(nullopt, {closed(occurrence("o1", "2024-05-03"), Outcome::skipped)}),
         {}},
        {"missed without appointment",
         thing(nullopt, {closed(occurrence("o1"), Outcome::missed)}),
         {}},
        {"completion by someone",
         thing("2024-05-20", {closed(occurrence("o1"), Outcome::done)}),
         {{"o1"}, {{"o1", "t1", day("2024-05-08"), nullopt}}}},
        {"completion without who",
         thing(nullopt, {closed(occurrence("o1"), Outcome::done, nullopt)}),
         {}},
        {"same day in occurrence order whatever the times",
         thing(nullopt, {closed(occurrence("o2", "2024-05-03", "08:00"), Outcome::done),
                         closed(occurrence("o1", "2024-05-03", "18:00"), Outcome::done),
                         closed(occurrence("o0", "2024-05-04", "07:00"), Outcome::done)}),
         {{"o0", "o1", "o2"},
          {{"o1", "t1", day("2024-05-03"), "18:00"},
           {"o2", "t1", day("2024-05-03"), "08:00"},
           {"o0", "t1", day("2024-05-04"), "07:00"}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.entry, LocalDateTime{today, 12 * 60}), c.expected) << c.name;
    }
}

TEST(BookingDisplay, InputsTheEngineRefusesAreLeftOut) {
    EngineInput input;
    input.today = today;
    input.tracker.id = "t1";
    input.tracker.startDate = day("2024-01-01");
    input.tracker.rule.schedule = Schedule::interval(DateDuration{false, 0, 6, 0, 0});
    input.occurrences = {closed(occurrence("o1"), Outcome::done)};
    // Two open occurrences are what the engine refuses. This input goes first in the list below,
    // so the test also shows that a refusal doesn't stop the ones after it.
    EngineInput refused = input;
    refused.tracker.id = "t2";
    refused.occurrences = {occurrence("o2", "2024-05-03"), occurrence("o3", "2024-05-04")};
    Display expected{{"o1"}, {{"o1", "t1", day("2024-05-08"), nullopt}}};
    EXPECT_EQ(BookingEvents::display({refused, input}), expected);
    EXPECT_EQ(BookingEvents::display(std::vector<EngineInput>{}), Display{});
}

// A masked occurrence hides its linked event, its calendar event and the copy of the linked event:
// o1 yields ev-1, cal-1 and uid-1. Nothing of o2 is hidden, because its id is not among the masked
// ones. The last argument names further events to hide, and ev-9 drops out since no such event is
// given.
TEST(BookingHidden, MaskedOccurrencesHideTheirMirrors) {
    Occurrence both = occurrence("o1", "2024-05-12");
    both.eventId = "ev-1";
    both.calendarEventUid = "cal-1";
    Occurrence unmasked = occurrence("o2", "2024-05-12");
    unmasked.eventId = "ev-2";
    unmasked.calendarEventUid = "cal-2";
    Event mirrored{"ev-1",  "Dentist", nullopt, nullopt, true,   today,
                   nullopt, today,     nullopt, nullopt, "uid-1"};
    Event other = mirrored;
    other.id = "ev-2";
    other.copyUid = "uid-2";
    Event extra = mirrored;
    extra.id = "ev-0";
    EXPECT_EQ(BookingEvents::hidden({"o1"}, {}, {both, unmasked}, {other, mirrored, extra},
                                    {"ev-0", "ev-9"}),
              (Hidden{{"ev-0", "ev-1"}, {"cal-1", "uid-1"}}));
    // Events named directly are hidden without their copies: ev-2 carries uid-2, yet the second
    // list stays empty. The ids come out sorted, whatever the order asked for.
    EXPECT_EQ(BookingEvents::hidden({}, {}, {}, {other, mirrored, extra}, {"ev-2", "ev-0"}),
              (Hidden{{"ev-0", "ev-2"}, {}}));
}

TEST(BookingDisplay, JSONForms) {
    Display display{{"o1"}, {{"o1", "t1", day("2024-05-03"), nullopt}}};
    JSONValue json = JSONValue::encoding(display);
    // The slot has no time, so the `time` key is left out instead of being written as null.
    EXPECT_EQ(json, JSONValue::parse(R"({"masked":["o1"],"done":[{"occurrenceId":"o1",)"
                                     R"("trackerId":"t1","day":"2024-05-03"}]})"));
    EXPECT_EQ(json.decoded<Display>(), display);
    Hidden hidden{{"ev-1"}, {"uid-1"}};
    EXPECT_EQ(JSONValue::encoding(hidden).decoded<Hidden>(), hidden);
}

Event wholeDayOwnEvent(std::string id, std::optional<std::string> copyUid = nullopt) {
    return {std::move(id), "Dentist", nullopt, nullopt,           true, today, nullopt,
            today,         nullopt,   nullopt, std::move(copyUid)};
}

Occurrence linked(std::string id, std::optional<const char*> date, std::string eventId) {
    Occurrence made = occurrence(std::move(id), date);
    made.eventId = std::move(eventId);
    return made;
}

// Only events absent before the undo count, which rules out ev-x. Among the others, the occurrence
// must have an appointment date: ev-c belongs to a completion without one and is skipped, while
// ev-a qualifies although its occurrence is closed.
TEST(BookingAfterUndo, QueuesBroughtBackEventsOfAppointments) {
    std::vector<Occurrence> after = {linked("o1", "2024-05-12", "ev-b"),
                                     closed(linked("o2", nullopt, "ev-c"), Outcome::done),
                                     closed(linked("o3", "2024-05-02", "ev-a"), Outcome::done)};
    std::vector<Event> before = {wholeDayOwnEvent("ev-x")};
    std::vector<Event> brought = {wholeDayOwnEvent("ev-x"), wholeDayOwnEvent("ev-c"),
                                  wholeDayOwnEvent("ev-b"), wholeDayOwnEvent("ev-a")};
    EXPECT_EQ(BookingEvents::afterUndo(before, brought, after), (Ids{"ev-a", "ev-b"}));
    // With the same events before and after, nothing was brought back and the queue is empty.
    EXPECT_TRUE(BookingEvents::afterUndo(brought, brought, after).empty());
}

TEST(BookingAgendaChange, TellsWhetherFutureBookingsChangeHome) {
    // Dated today, which still counts as upcoming.
    Occurrence aheadInCalendar = occurrence("o1", "2024-05-10");
    aheadInCalendar.calendarEventUid = "cal-1";
    Occurrence aheadCopied = linked("o2", "2024-05-12", "ev-copied");
    Occurrence aheadPlain = linked("o3", "2024-05-12", "ev-plain");
    Occurrence past = occurrence("o4", "2024-05-09");
    past.calendarEventUid = "cal-4";
    // Only the first event has a copy in a calendar. That is the sole difference between o2 and o3
    // that matters when leaving the calendar.
    std::vector<Event> events = {wholeDayOwnEvent("ev-copied", "uid-1"),
                                 wholeDayOwnEvent("ev-plain")};
    struct Case {
        const char* name;
        // Calendar ids before and after the change; nullopt stands for the own agenda.
        std::optional<std::string> former, current;
        std::vector<Occurrence> occurrences;
        // Moving to a calendar needs just one booking from today on. Moving back also requires
        // that such a booking is held in the calendar, either through its own calendar uid or
        // through the copy of its linked event, so a plain event gives nullopt.
        std::optional<AgendaChange> expected;
    };
    const Case cases[] = {
        {"own agenda to own agenda", nullopt, nullopt, {aheadInCalendar}, nullopt},
        {"same calendar", "cal", "cal", {aheadPlain}, nullopt},
        {"to a calendar with a booking today",
         nullopt,
         "cal",
         {aheadInCalendar},
         AgendaChange::toSystem},
        {"to a calendar with past bookings only", "old", "cal", {past}, nullopt},
        {"back with a booking held in the calendar",
         "cal",
         nullopt,
         {aheadPlain, aheadInCalendar},
         AgendaChange::toNorvalle},
        {"back with a booking whose event has a copy",
         "cal",
         nullopt,
         {aheadCopied},
         AgendaChange::toNorvalle},
        {"back with a booking without copy", "cal", nullopt, {aheadPlain, past}, nullopt},
        {"back without bookings", "cal", nullopt, {}, nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            BookingEvents::afterAgendaChange(c.former, c.current, c.occurrences, events, today),
            c.expected)
            << c.name;
    }
    EXPECT_EQ(JSONValue::encoding(AgendaChange::toNorvalle), JSONValue("toNorvalle"));
    // An unknown name is refused instead of being mapped to one of the two known changes.
    EXPECT_THROW(JSONValue("toCloud").decoded<AgendaChange>(), JSONDecodingError);
}

// An event is listed when its occurrence has no outcome, is dated today or later and links to an
// event. Thus o3 fails by one day, o4 to o6 by their outcomes and o7 for lack of an event. The
// result puts ev-a first although o2 is second in the input.
TEST(BookingOpenEvents, OnlyOpenBookingsFromTheDay) {
    std::vector<Occurrence> occurrences = {
        linked("o1", "2024-05-12", "ev-b"),
        linked("o2", "2024-05-10", "ev-a"),
        linked("o3", "2024-05-09", "ev-past"),
        closed(linked("o4", "2024-05-12", "ev-done"), Outcome::done),
        closed(linked("o5", "2024-05-12", "ev-skipped"), Outcome::skipped),
        closed(linked("o6", "2024-05-12", "ev-missed"), Outcome::missed),
        occurrence("o7", "2024-05-12"),
    };
    EXPECT_EQ(BookingEvents::openEventIds(occurrences, today), (Ids{"ev-a", "ev-b"}));
}

} // namespace
} // namespace norvalle
