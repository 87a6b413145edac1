/*
 * Runs one set of expectations for the calendar service against two kinds of store, so that both
 * behave alike behind it. For each test a new harness makes the store and a writable calendar, and
 * the service is then built on that store with the Paris zone. Tests write through the service, or
 * seed the store through the harness where the service has no way to do it, then call settle
 * before they read the result back. Times within a day are minutes after midnight, from 0 to 1440.
 */
#include "app/services/CalendarService.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using std::chrono::minutes;

class CalendarConformance : public testing::TestWithParam<StoreKind> {
protected:
    // The calendar is added before the service exists, so it isn't among the changes the service
    // counts.
    void SetUp() override {
        harness = GetParam().make();
        work = harness->addCalendar("Work", "Office", true);
        service = std::make_unique<CalendarService>(harness->store(), parisDeviceZone);
    }

    // The check is an EXPECT because an ASSERT can't be used in a function that returns a value; a
    // failed create is recorded and the test goes on.
    std::string single(const std::string& title, Instant start, Instant end, bool allDay = false) {
        auto made = service->createEvent({title, start, end, allDay, "", work, std::nullopt});
        EXPECT_TRUE(made.has_value());
        harness->settle();
        return made ? made->id : "";
    }

    // A booked time: `startMinutes` after midnight of `date` on the clock, for `length`
    // minutes.
    EventDraft booking(const char* title, CalendarDate date, std::int64_t startMinutes,
                       std::int64_t length, const std::string& calendarId) {
        // The start is found by the clock on that day, while the length is added as elapsed
        // minutes.
        auto start = service->startOn(date, startMinutes);
        return {title, start, start + minutes{length}, false, "", calendarId, std::nullopt};
    }

    std::vector<AgendaEvent> piecesOn(const char* date) {
        auto map = service->agendaEvents({day(date)});
        // A day without events has no entry in the map, and the lookup then makes an empty one, so
        // callers can test for emptiness directly.
        return map[day(date)];
    }

    // The harness is declared before the service and so is destroyed after it.
    std::unique_ptr<StoreHarness> harness;
    std::unique_ptr<CalendarService> service;
    std::string work;
};

// A piece holds the minutes of its own day, 1320 to 1440, 0 to 1440 and 0 to 600 here, while its
// occurrence start and end keep the whole event's bounds. Each piece needs an id of its own,
// because the days share one event.
TEST_P(CalendarConformance, CutsEventsIntoOnePiecePerDay) {
    single("Night shift", at("2024-03-04", 22), at("2024-03-06", 10));
    std::vector<CalendarDate> week;
    for (int i = 0; i < 7; ++i)
        week.push_back(day("2024-03-04").addingDays(i));
    auto pieces = service->agendaEvents(week);
    // Only three of the seven days asked for have an entry. The size is checked before the lookups
    // below, since looking up a missing day would add it.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[day("2024-03-04")].at(0).start, 1320);
    EXPECT_EQ(pieces[day("2024-03-04")].at(0).end, 1440);
    EXPECT_EQ(pieces[day("2024-03-05")].at(0).start, 0);
    EXPECT_EQ(pieces[day("2024-03-05")].at(0).end, 1440);
    EXPECT_EQ(pieces[day("2024-03-06")].at(0).start, 0);
    EXPECT_EQ(pieces[day("2024-03-06")].at(0).end, 600);

    auto tuesday = piecesOn("2024-03-05");
    ASSERT_EQ(tuesday.size(), 1u);
    EXPECT_EQ(tuesday[0].occurrenceStart, at("2024-03-04", 22));
    EXPECT_EQ(tuesday[0].occurrenceEnd, at("2024-03-06", 10));
    EXPECT_EQ(tuesday[0].calendarId, work);
    EXPECT_TRUE(tuesday[0].isEditable);
    EXPECT_NE(tuesday[0].id, pieces[day("2024-03-04")].at(0).id);
}

// An event that ends at midnight has no piece on the next day, and an event without length has a
// piece at 10:00 but none at midnight. An all-day event with equal start and end still fills its
// day.
TEST_P(CalendarConformance, DayEdgesZeroLengthAndWholeDays) {
    single("Until midnight", at("2024-03-04", 20), at("2024-03-05", 0));
    single("Instant", at("2024-03-07", 10), at("2024-03-07", 10));
    single("At midnight", at("2024-03-07", 0), at("2024-03-07", 0));
    single("Holiday", at("2024-03-08", 0), at("2024-03-08", 0), true);

    EXPECT_TRUE(piecesOn("2024-03-05").empty());
    auto monday = piecesOn("2024-03-04");
    ASSERT_EQ(monday.size(), 1u);
    // The end is the clock time of the event's real end, 0 for midnight. A piece cut because its
    // event goes on into the next day ends at 1440 instead, so an end can be smaller than its
    // start.
    EXPECT_EQ(monday[0].end, 0);

    auto thursday = piecesOn("2024-03-07");
    ASSERT_EQ(thursday.size(), 1u);
    EXPECT_EQ(thursday[0].title, "Instant");
    EXPECT_EQ(thursday[0].start, 600);
    EXPECT_EQ(thursday[0].end, 600);

    auto friday = piecesOn("2024-03-08");
    ASSERT_EQ(friday.size(), 1u);
    EXPECT_TRUE(friday[0].isAllDay);
    EXPECT_TRUE(piecesOn("2024-03-09").empty());
}

// All occurrences share the event identifier, so the id of a piece and the occurrence's start are
// what tell them apart. Changing one occurrence must leave four in the month.
TEST_P(CalendarConformance, TellsOccurrencesOfARepeatingEventApart) {
    auto id = harness->addWeekly(work, "Choir", at("2024-03-04", 19), minutes{90}, 4);
    harness->settle();
    auto pieces = service->events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].eventIdentifier, id);
    EXPECT_EQ(pieces[1].eventIdentifier, id);
    EXPECT_NE(pieces[0].id, pieces[1].id);
    EXPECT_TRUE(pieces[1].isRecurring);

    // Updating the second occurrence leaves the first alone.
    EventDraft draft{"Choir (hall B)", at("2024-03-11", 20), at("2024-03-11", 21), false,
                     "Hall B",         std::nullopt,         std::nullopt};
    ASSERT_TRUE(service->updateEvent(draft, pieces[1], CalendarService::Span::thisEvent, 15));
    harness->settle();
    auto after = service->events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].title, "Choir");
    EXPECT_EQ(after[0].occurrenceStart, at("2024-03-04", 19));
    EXPECT_EQ(after[1].title, "Choir (hall B)");
    EXPECT_EQ(after[1].location, "Hall B");
    EXPECT_EQ(after[1].occurrenceStart, at("2024-03-11", 20));
    EXPECT_EQ(after[2].title, "Choir");

    // The moved occurrence is no longer found by its old start.
    EXPECT_FALSE(service->storeEvent(pieces[1]).has_value());
    EXPECT_FALSE(service->moveEvent(id, at("2024-03-11", 19), at("2024-03-11", 8),
                                    at("2024-03-11", 9), false));
}

TEST_P(CalendarConformance, MovesAndDeletesThisOrFutureOccurrences) {
    auto id = harness->addWeekly(work, "Yoga", at("2024-03-04", 18), minutes{60}, 4);
    harness->settle();
    // The second argument is the occurrence's present start, which picks it out of the series, and
    // the last one extends the move to the later occurrences. The one on 25 March therefore goes
    // to 07:00 as well.
    ASSERT_TRUE(service->moveEvent(id, at("2024-03-18", 18), at("2024-03-18", 7),
                                   at("2024-03-18", 8), true));
    harness->settle();
    auto after = service->events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1].occurrenceStart, at("2024-03-11", 18));
    EXPECT_EQ(after[2].occurrenceStart, at("2024-03-18", 7));
    EXPECT_EQ(after[3].occurrenceStart, at("2024-03-25", 7));
    EXPECT_EQ(after[0].eventIdentifier, after[1].eventIdentifier);
    // Moving the future occurrences splits the series: the two earlier ones keep a common
    // identifier and the moved ones get another. An identifier held from before the move no longer
    // covers the whole series.
    EXPECT_NE(after[1].eventIdentifier, after[2].eventIdentifier);

    ASSERT_TRUE(service->deleteEvent(after[0], CalendarService::Span::thisEvent));
    harness->settle();
    auto left = service->events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].occurrenceStart, at("2024-03-11", 18));

    // After the first deletion the second item is 18 March, the start of the moved part, so 18 and
    // 25 March go and 11 March stays.
    ASSERT_TRUE(service->deleteEvent(left[1], CalendarService::Span::futureEvents));
    harness->settle();
    left = service->events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].occurrenceStart, at("2024-03-11", 18));

    // A single event deleted with the future span goes alone.
    single("Dentist", at("2024-03-12", 9), at("2024-03-12", 10));
    auto dentist = piecesOn("2024-03-12");
    ASSERT_EQ(dentist.size(), 1u);
    ASSERT_TRUE(service->deleteEvent(dentist[0], CalendarService::Span::futureEvents));
    harness->settle();
    EXPECT_TRUE(piecesOn("2024-03-12").empty());
    EXPECT_EQ(piecesOn("2024-03-11").size(), 1u);
}

// The draft ends when it starts, so the 15 minute minimum sets the end: 660 + 15 = 675. Its
// calendar id is unknown, and the event stays in the calendar it was in instead of failing to
// save.
TEST_P(CalendarConformance, EditorSavesKeepAMinimumAndClearThePlace) {
    auto id = single("Call", at("2024-03-05", 9), at("2024-03-05", 10));
    auto call = piecesOn("2024-03-05").at(0);
    EventDraft draft{"Call", at("2024-03-05", 11), at("2024-03-05", 11), false,
                     "",     std::string("gone"),  std::nullopt};
    ASSERT_TRUE(service->updateEvent(draft, call, CalendarService::Span::futureEvents, 15));
    harness->settle();
    auto saved = piecesOn("2024-03-05");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].start, 660);
    EXPECT_EQ(saved[0].end, 675);
    EXPECT_EQ(saved[0].calendarId, work);
    EXPECT_FALSE(saved[0].location.has_value());
    EXPECT_EQ(service->calendarIdOfEvent(saved[0].eventIdentifier).valueIfFound(), work);
    // Absent is an answer of its own: the store was read and has no such event.
    EXPECT_TRUE(service->calendarIdOfEvent(work + "/gone.ics").isAbsent());

    // A new event has no calendar to stay in, so a draft without one is turned down.
    EXPECT_FALSE(service->createEvent({"Nowhere", at("2024-03-05", 9), at("2024-03-05", 10), false,
                                       "", std::nullopt, std::nullopt}));
    (void)id;
}

// The end of an all-day draft is its last day, included: a trip drafted to the start of 6 March
// still covers that day and stops before 7 March.
TEST_P(CalendarConformance, BookingEventsWholeDayRescheduleAndClockChange) {
    auto week = service->createEvent({"Trip", paris.startOfDay(day("2024-03-04")),
                                      paris.startOfDay(day("2024-03-06")), true, "", work,
                                      std::string("Pack light")});
    ASSERT_TRUE(week.has_value());
    harness->settle();
    EXPECT_TRUE(week->isAllDay);
    EXPECT_EQ(piecesOn("2024-03-06").size(), 1u);
    EXPECT_TRUE(piecesOn("2024-03-07").empty());

    auto oneDay =
        service->createEvent({"Fair", paris.startOfDay(day("2024-03-08")),
                              paris.startOfDay(day("2024-03-08")), true, "", work, std::nullopt});
    ASSERT_TRUE(oneDay.has_value());
    harness->settle();
    EXPECT_EQ(piecesOn("2024-03-08").size(), 1u);
    EXPECT_TRUE(piecesOn("2024-03-09").empty());

    auto visit = service->createEvent(booking("Visit", day("2024-03-12"), 600, 90, work));
    ASSERT_TRUE(visit.has_value());
    harness->settle();
    // A timed event keeps its own length when it moves. The visit lasts 90 minutes, so it ends at
    // 840 + 90 = 930 and the 60 passed here isn't used.
    ASSERT_TRUE(service->rescheduleEvent(visit->id, day("2024-03-14"), 840, 60));
    harness->settle();
    auto moved = piecesOn("2024-03-14");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].start, 840);
    EXPECT_EQ(moved[0].end, 930);

    // Without a start minute the event becomes all-day and loses its length, so when it gets a
    // time again the length passed is used: 600 + 45 = 645.
    ASSERT_TRUE(service->rescheduleEvent(visit->id, day("2024-03-15"), std::nullopt, 60));
    harness->settle();
    ASSERT_EQ(piecesOn("2024-03-15").size(), 1u);
    EXPECT_TRUE(piecesOn("2024-03-15")[0].isAllDay);
    ASSERT_TRUE(service->rescheduleEvent(visit->id, day("2024-03-15"), 600, 45));
    harness->settle();
    EXPECT_EQ(piecesOn("2024-03-15").at(0).end, 645);

    // The clock goes forward on 2024-03-31 in Paris: 10:00 is still 10:00 on the clock.
    auto spring = service->createEvent(booking("Early", day("2024-03-31"), 600, 30, work));
    ASSERT_TRUE(spring.has_value());
    // That day has only 23 hours, so midnight plus 600 elapsed minutes would read 11:00. The start
    // has to be worked out by the clock.
    EXPECT_EQ(paris.wallTime(spring->start), WallTime{600});

    EXPECT_FALSE(
        service->createEvent(booking("Lost", day("2024-03-12"), 600, 30, "no such calendar")));
}

TEST_P(CalendarConformance, FindsBookingEventsByEitherIdentifier) {
    auto booked = service->createEvent(booking("Haircut", day("2024-03-12"), 540, 30, work));
    ASSERT_TRUE(booked && booked->uid);
    harness->settle();
    EXPECT_EQ(service->bookingEvent(booked->id, std::nullopt).value().start, booked->start);
    // When the event id finds nothing, the uid is tried, so a booking can still be found after its
    // event id has changed.
    EXPECT_EQ(service->bookingEvent(std::string("gone"), booked->uid).value().id, booked->id);
    EXPECT_TRUE(service->bookingEvent(std::nullopt, std::nullopt).isAbsent());
    auto found = service->bookingEvent(booked->id, std::nullopt);
    ASSERT_TRUE(found.isFound());
    EXPECT_TRUE(found.value().modifiedAt.has_value());

    EXPECT_EQ(service->removeEvent(booked->id).outcome, EventRemoval::Outcome::removed);
    harness->settle();
    EXPECT_TRUE(service->bookingEvent(booked->id, booked->uid).isAbsent());
    // Removing an event that is already gone also counts as removed, so a caller can repeat the
    // call.
    EXPECT_EQ(service->removeEvent(booked->id).outcome, EventRemoval::Outcome::removed);

    harness->breakReads();
    // A store that can't be read must not look like one without the event, or a caller would take
    // the booking for deleted.
    EXPECT_TRUE(service->bookingEvent(std::string("gone"), booked->uid).couldNotLook());
}

TEST_P(CalendarConformance, ReadOnlyCalendarsAreNeverWritten) {
    auto holidays = harness->addCalendar("Work", "Holidays", false);
    // The event is seeded through the harness, because the service refuses to write to this
    // calendar.
    auto id = harness->addWeekly(holidays, "Bank holiday", at("2024-03-04", 9), minutes{60}, 1);
    harness->settle();
    auto piece = piecesOn("2024-03-04").at(0);
    EXPECT_FALSE(piece.isEditable);
    EXPECT_FALSE(service->deleteEvent(piece, CalendarService::Span::thisEvent));
    EXPECT_FALSE(service->rescheduleEvent(id, day("2024-03-05"), 600, 60));
    EXPECT_FALSE(service->createEvent(booking("X", day("2024-03-05"), 600, 60, holidays)));
    // Refused is kept apart from removed, which is also the outcome for an event that no longer
    // exists.
    EXPECT_EQ(service->removeEvent(id).outcome, EventRemoval::Outcome::refused);
    harness->settle();
    EXPECT_EQ(piecesOn("2024-03-04").size(), 1u);
}

// Accounts and calendars come sorted by title, not in the order they were added. Numbers in titles
// are compared by value: Team 9 comes before Team 10, though by characters alone the 1 would sort
// first.
TEST_P(CalendarConformance, AccountsAndCalendars) {
    harness->addCalendar("Work", "Team 10", true);
    harness->addCalendar("Work", "Team 9", true);
    harness->addCalendar("Family (iCloud)", "Home", true);
    harness->settle();
    auto accounts = service->accounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].title, "Family (iCloud)");
    EXPECT_EQ(accounts[0].kind, AccountKind::iCloud);
    ASSERT_EQ(accounts[1].calendars.size(), 3u);
    EXPECT_EQ(accounts[1].calendars[0].title, "Office");
    EXPECT_EQ(accounts[1].calendars[1].title, "Team 9");
    EXPECT_EQ(accounts[1].calendars[2].title, "Team 10");

    auto info = service->calendarInfo(work);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "Office");
    EXPECT_EQ(info->accountTitle, "Work");
    EXPECT_EQ(info->kind, AccountKind::other);
    EXPECT_FALSE(service->calendarInfo("nope"));
    EXPECT_TRUE(service->defaultCalendarId().has_value());
}

TEST_P(CalendarConformance, ChangeNoticesFollowWrites) {
    int calls = 0;
    QObject::connect(service.get(), &CalendarService::changed, [&] { ++calls; });
    single("Noticed", at("2024-03-05", 9), at("2024-03-05", 10));
    // A store may send more than one notice for a write, so only the lower bound is fixed; the
    // service's own count must still match the signals heard.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(service->changesReceived(), calls);
}

// Each test above runs once for each store, with the store's name at the end of the test's name.
// Another store joins by adding a kind with its harness here.
INSTANTIATE_TEST_SUITE_P(
    Stores, CalendarConformance,
    testing::Values(StoreKind{"memory", [] { return memoryHarness(parisDeviceZone); }},
                    StoreKind{"vdir", [] { return vdirHarness(parisDeviceZone); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace norvalle
