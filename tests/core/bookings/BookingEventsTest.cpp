/*
 * Checks how a planner action changes the calendar events tied to appointments. Each test gives
 * BookingEvents::changes the occurrences before and after the action together with the stored
 * events, and reads back which events to store, which ids to delete, which to copy to a calendar
 * and which occurrences to update. New event ids come from a counting Maker, so a test can also
 * prove that no event was made. BookingEvents::place, which moves one event to a new day and time,
 * is checked by itself because its length rules have their own edge cases.
 */
#include "core/bookings/BookingEvents.hpp"

#include "core/bookings/BookingEventsJSON.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using BookingEvents::Changes;
using BookingEvents::Timing;
using std::nullopt;
using Ids = std::vector<std::string>;

// The 60 minutes give a length to events that have none of their own; an event that already has a
// length keeps it when moved.
const Timing timing{"09:00", 60};
const std::string zone = "Europe/Paris";

// The id is the same in each fixture, so a before and an after value built here count as one
// occurrence that changed.
Occurrence booked(const char* date, std::optional<std::string> time,
                  std::optional<std::string> eventId = nullopt) {
    Occurrence occurrence;
    occurrence.id = "o1";
    occurrence.appointmentDate = day(date);
    occurrence.appointmentTime = std::move(time);
    occurrence.appointmentPlace = "Rue Haute 3";
    occurrence.eventId = std::move(eventId);
    return occurrence;
}

// Takes the occurrence by value, so the open version passed in can still serve as the state before
// the action. Passing nullopt for by gives a completion that names nobody.
Occurrence done(Occurrence occurrence, const char* on, std::optional<std::string> by = "me") {
    occurrence.outcome = Outcome::done;
    occurrence.completedOn = day(on);
    occurrence.doneBy = std::move(by);
    return occurrence;
}

// An occurrence with no appointment date, which is also what a booked one looks like after its
// appointment is cancelled.
Occurrence task(std::optional<std::string> eventId = nullopt) {
    Occurrence occurrence;
    occurrence.id = "o1";
    occurrence.eventId = std::move(eventId);
    return occurrence;
}

// The zone differs from the planner's on purpose: a moved event that came back with Europe/Paris
// would show that its own zone had been overwritten.
Event ownEvent(const char* date, const char* start, const char* endDate, const char* end) {
    return {"ev-1", "Dentist",    "Rue Haute 3", "Bring card", false,  day(date),
            start,  day(endDate), end,           "Asia/Tokyo", "uid-1"};
}

// Hands out ev-new-1, ev-new-2 and so on, and counts the calls.
struct Maker {
    int calls = 0;
    std::function<std::string()> function() {
        // The lambda holds a pointer to this Maker, so the Maker must outlive the function and
        // must not be copied or moved while it is in use.
        return [this] { return "ev-new-" + std::to_string(++calls); };
    }
};

// Fixes the title, notes, timing and zone, so a test states just what varies. The target is given
// when a move was found on the calendar copy.
Changes changes(const Action& action, const std::vector<Occurrence>& before,
                const std::vector<Occurrence>& after, const std::vector<Event>& events,
                Maker& maker, std::optional<BookingFollow::Moment> target = nullopt) {
    return BookingEvents::changes(action, before, after, events, "Dentist", "Bring card", timing,
                                  zone, target, maker.function());
}

// These tests look at the kind of action and take their dates from the occurrences, so the date in
// the action is a placeholder.
const Action booking = Action::book(CalendarDate{0});
const Action other = Action::reschedule(CalendarDate{0});

TEST(BookingEventChanges, NothingAfterMeansNothingMade) {
    Maker maker;
    EXPECT_EQ(changes(booking, {booked("2024-05-12", "10:00")}, {}, {}, maker), Changes{});
    EXPECT_EQ(maker.calls, 0);
}

TEST(BookingEventChanges, BookingMakesATimedEventAtTheAppointment) {
    Maker maker;
    Changes result = changes(booking, {}, {booked("2024-05-12", "10:15")}, {}, maker);
    // The end is the start plus the timing's 60 minutes: 10:15 becomes 11:15. The place comes from
    // the appointment and the zone from the planner.
    Event expected{
        "ev-new-1", "Dentist",         "Rue Haute 3", "Bring card", false,  day("2024-05-12"),
        "10:15",    day("2024-05-12"), "11:15",       zone,         nullopt};
    EXPECT_EQ(result.events, std::vector<Event>{expected});
    EXPECT_EQ(result.toCopy, Ids{"ev-new-1"});
    EXPECT_TRUE(result.deleted.empty());
    // Must stop the test on failure, since the next line indexes the list.
    ASSERT_EQ(result.occurrences.size(), 1u);
    // The occurrence has to come back with the new id, or nothing would link it to its event.
    EXPECT_EQ(result.occurrences[0].eventId, "ev-new-1");
}

TEST(BookingEventChanges, NewEventsTakeTheTimeOnlyWhenItReads) {
    struct Case {
        std::optional<std::string> time;
        bool allDay;
        const char* endDate;
        std::optional<std::string> endTime;
        std::optional<std::string> tz;
    };
    // A time is used if it has two-digit hours and valid minutes. 23:30 plus 60 minutes passes
    // midnight, so the event ends at 00:30 on the 13th. "9:30" lacks a digit and "10:75" has too
    // many minutes, so both give a whole-day event without end time or zone, just as a missing
    // time does.
    const Case cases[] = {
        {"23:30", false, "2024-05-13", "00:30", zone},
        {nullopt, true, "2024-05-12", nullopt, nullopt},
        {"9:30", true, "2024-05-12", nullopt, nullopt},
        {"10:75", true, "2024-05-12", nullopt, nullopt},
    };
    for (const Case& c : cases) {
        // A new Maker for each case keeps the ids independent of the order of the cases.
        Maker maker;
        Event made = changes(booking, {}, {booked("2024-05-12", c.time)}, {}, maker).events.at(0);
        std::string label = c.time.value_or("no time");
        EXPECT_EQ(made.allDay, c.allDay) << label;
        EXPECT_EQ(made.startDate, day("2024-05-12")) << label;
        EXPECT_EQ(made.endDate, day(c.endDate)) << label;
        EXPECT_EQ(made.endTime, c.endTime) << label;
        EXPECT_EQ(made.tz, c.tz) << label;
    }
}

TEST(BookingEventPlace, KeepsLengthsAndSpans) {
    // Covers the 12th to the 14th, so its end lies two days after its start.
    Event wholeDays = ownEvent("2024-05-12", "09:00", "2024-05-14", "10:30");
    wholeDays.allDay = true;
    wholeDays.startTime = wholeDays.endTime = wholeDays.tz = nullopt;
    struct Case {
        const char* name;
        Event event;
        std::optional<std::string> time;
        Event expected;
    };
    // 09:00 to 10:30 is 90 minutes, so a start at 14:00 must end at 15:30, not at the 15:00 that
    // the timing's 60 minutes would give.
    Event moved = ownEvent("2024-05-20", "14:00", "2024-05-20", "15:30");
    Event toWholeDay = ownEvent("2024-05-20", "09:00", "2024-05-20", "10:30");
    toWholeDay.allDay = true;
    toWholeDay.startTime = toWholeDay.endTime = toWholeDay.tz = nullopt;
    // Moving the start to the 20th moves the end to the 22nd, which keeps the two days between
    // them.
    Event keptSpan = wholeDays;
    keptSpan.startDate = day("2024-05-20");
    keptSpan.endDate = day("2024-05-22");
    // A whole-day event has neither length in minutes nor zone, so both come from the arguments:
    // 08:00 plus 60 minutes, in the planner's zone. The three-day span is dropped and the event
    // ends on its start day.
    Event timedFromWholeDay = ownEvent("2024-05-20", "08:00", "2024-05-20", "09:00");
    timedFromWholeDay.tz = zone;
    const Case cases[] = {
        {"timed event keeps its length", ownEvent("2024-05-12", "09:00", "2024-05-12", "10:30"),
         "14:00", moved},
        {"timed event without a time becomes whole-day",
         ownEvent("2024-05-12", "09:00", "2024-05-12", "10:30"), nullopt, toWholeDay},
        {"whole-day event keeps its span of days", wholeDays, nullopt, keptSpan},
        {"whole-day event given a time takes the timing's length", wholeDays, "08:00",
         timedFromWholeDay},
        {"an end before the start counts as no length",
         ownEvent("2024-05-12", "09:00", "2024-05-11", "10:00"), "14:00",
         ownEvent("2024-05-20", "14:00", "2024-05-20", "14:00")},
    };
    // Each case moves to the same day, the 20th. In the last one the stored end lies before the
    // start; its length counts as zero, so the event starts and ends at 14:00 instead of ending
    // before it starts.
    for (const Case& c : cases) {
        EXPECT_EQ(BookingEvents::place(c.event, day("2024-05-20"), c.time, timing, zone),
                  c.expected)
            << c.name;
    }
}

TEST(BookingEventChanges, RescheduleMovesTheLinkedEvent) {
    Event linked = ownEvent("2024-05-12", "09:00", "2024-05-12", "10:30");
    Maker maker;
    Changes result = changes(other, {booked("2024-05-12", "09:00", "ev-1")},
                             {booked("2024-05-14", "14:00", "ev-1")}, {linked}, maker);
    EXPECT_EQ(result.events,
              std::vector<Event>{ownEvent("2024-05-14", "14:00", "2024-05-14", "15:30")});
    // A moved event is not queued for copying; toCopy is filled for newly made events.
    EXPECT_TRUE(result.toCopy.empty());
    EXPECT_EQ(maker.calls, 0);

    // A move found on the copy puts the event where the copy stands.
    result = changes(other, {booked("2024-05-12", "09:00", "ev-1")},
                     {booked("2024-05-14", "14:00", "ev-1")}, {linked}, maker,
                     BookingFollow::Moment{day("2024-05-15"), "08:00"});
    // The target overrides the appointment's own 14 May at 14:00. The 90-minute length still
    // holds, so 08:00 ends at 09:30.
    EXPECT_EQ(result.events,
              std::vector<Event>{ownEvent("2024-05-15", "08:00", "2024-05-15", "09:30")});
}

TEST(BookingEventChanges, CancelAndMissDeleteOwnEvents) {
    Event linked = ownEvent("2024-05-12", "09:00", "2024-05-12", "10:30");
    Maker maker;
    // The appointment is cancelled: its id goes even when the event is no longer stored.
    Changes result = changes(Action::cancelAppointment(), {booked("2024-05-12", "09:00", "ev-9")},
                             {task("ev-9")}, {}, maker);
    EXPECT_EQ(result.deleted, Ids{"ev-9"});
    // The occurrence keeps the id of the deleted event.
    EXPECT_EQ(result.occurrences.at(0).eventId, "ev-9");
    EXPECT_TRUE(result.events.empty());

    Occurrence completed = done(booked("2024-05-12", "09:00", "ev-1"), "2024-05-12");
    Occurrence missed = completed;
    missed.outcome = Outcome::missed;
    // Completed turned into missed removes the event, but unlike a cancelled appointment it does
    // so just for a stored event: the second call, with no events, deletes nothing.
    result = changes(Action::notDone(), {completed}, {missed}, {linked}, maker);
    EXPECT_EQ(result.deleted, Ids{"ev-1"});
    result = changes(Action::notDone(), {completed}, {missed}, {}, maker);
    EXPECT_TRUE(result.deleted.empty());
    EXPECT_EQ(maker.calls, 0);
}

TEST(BookingEventChanges, CompletionsMakeAnEventOnlyWhereNoneMirrorsThem) {
    Event linked = ownEvent("2024-05-12", "09:00", "2024-05-12", "10:30");
    // A calendarEventUid says that a system calendar already shows this appointment, so a second
    // event would duplicate it.
    Occurrence inCalendar = booked("2024-05-12", "09:00");
    inCalendar.calendarEventUid = "cal-1";
    // A completion is recorded on the day it was done, 11 May, as a whole-day event without a
    // place.
    Event wholeDay{"ev-new-1", "Dentist",         nullopt, "Bring card", true,   day("2024-05-11"),
                   nullopt,    day("2024-05-11"), nullopt, nullopt,      nullopt};
    struct Case {
        const char* name;
        std::vector<Occurrence> before;
        Occurrence after;
        std::vector<Event> events;
        std::vector<Event> expected;
    };
    // An event is made when the occurrence is done, names who did it, and is mirrored neither by a
    // linked event nor by a system calendar. An empty before list stands for an occurrence that
    // the action itself added; the same conditions apply to it, and an open one gets no event.
    const Case cases[] = {
        {"booked appointment with its event",
         {booked("2024-05-12", "09:00", "ev-1")},
         done(booked("2024-05-12", "09:00", "ev-1"), "2024-05-12"),
         {linked},
         {}},
        {"booked appointment held in a system calendar",
         {inCalendar},
         done(inCalendar, "2024-05-12"),
         {},
         {}},
        {"task completed by someone", {task()}, done(task(), "2024-05-11"), {}, {wholeDay}},
        {"task completed without who", {task()}, done(task(), "2024-05-11", nullopt), {}, {}},
        {"completion added by the engine", {}, done(task(), "2024-05-11"), {}, {wholeDay}},
        {"completion added for a system calendar booking",
         {},
         done(inCalendar, "2024-05-12"),
         {},
         {}},
        {"open appointment added without booking", {}, booked("2024-05-12", "09:00"), {}, {}},
    };
    for (const Case& c : cases) {
        Maker maker;
        Changes result = changes(Action::complete(), c.before, {c.after}, c.events, maker);
        EXPECT_EQ(result.events, c.expected) << c.name;
        // Each event made here must also be queued for copying, so the two counts match.
        EXPECT_EQ(result.toCopy.size(), c.expected.size()) << c.name;
        EXPECT_TRUE(result.deleted.empty()) << c.name;
    }
}

TEST(BookingEventChanges, JSONRoundTrips) {
    Maker maker;
    Changes result = changes(booking, {}, {booked("2024-05-12", "10:15")}, {}, maker);
    JSONValue json = JSONValue::encoding(result);
    EXPECT_EQ(json.find("toCopy")->asArray().size(), 1u);
    EXPECT_EQ(json.decoded<Changes>(), result);
    EXPECT_EQ(
        JSONValue::parse(R"({"defaultStart":"09:00","durationMinutes":45})").decoded<Timing>(),
        (Timing{"09:00", 45}));
    // The duration is required; a timing without it is refused instead of getting a default.
    EXPECT_THROW(JSONValue::parse(R"({"defaultStart":"09:00"})").decoded<Timing>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
