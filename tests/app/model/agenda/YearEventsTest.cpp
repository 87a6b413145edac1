/*
 * Checks how a year's calendar events and own events become one list of bars. The fixture holds
 * the window, the own events, their occurrences and the linked ids; the tests fill these, pass
 * them to yearEvents with the calendar events, and compare ids or day spans in the order returned.
 * Between them they cover the least length shown, the window's edges, the events left out because
 * they stand for things, and the joining of a series into bars.
 */
#include "app/model/agenda/YearEvents.hpp"

#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ::testing::ElementsAre;

class YearEventsTest : public ::testing::Test {
public:
    OwnEventTimes times{DayBridge("Europe/Paris")};
    // Any day of May 2025 gives this window, from 1 May 2025 up to but not including 1 May 2026.
    AgendaPeriod::YearWindow window = AgendaPeriod::yearWindow(day("2025-05-15"));
    StampedMap<Event> ownEvents;
    StampedMap<OccurrenceRecord> occurrences;
    std::set<std::string> linkedIds;
    std::set<std::string> linkedUids;

    // A system-calendar event from `from` lasting `minutes` (whole days when all-day).
    AgendaEvent calendarEvent(const char* id, const char* from, std::int64_t minutes,
                              bool allDay = false) {
        AgendaEvent event;
        event.id = id;
        event.eventIdentifier = std::string("ev-") + id;
        event.isAllDay = allDay;
        // All-day events start at the day's start in Paris and timed ones nine hours later. An
        // all-day length must be a multiple of 1440 and must not cross a change of clock, or the
        // end would miss midnight.
        event.occurrenceStart = times.startOfDay(day(from)) + std::chrono::hours(allDay ? 0 : 9);
        event.occurrenceEnd = event.occurrenceStart + std::chrono::minutes(minutes);
        event.calendarId = "cal-work";
        return event;
    }

    // The day in `to` is the last one covered, not the day after it.
    void addOwn(const char* id, const char* from, const char* to) {
        Event event;
        event.id = id;
        event.title = id;
        event.allDay = true;
        event.startDate = day(from);
        event.endDate = day(to);
        ownEvents.emplace(id, Stamped<Event>(event, "2025-01-01T00:00:00.000Z", "mac-00000000"));
    }

    std::vector<std::string> shownIds(std::vector<AgendaEvent> calendarEvents) {
        std::vector<std::string> ids;
        for (const YearEvent& shown :
             yearEvents({std::move(calendarEvents), ownEvents, occurrences, linkedIds, linkedUids},
                        window, times))
            ids.push_back(shown.id());
        return ids;
    }
};

TEST_F(YearEventsTest, OnlyEventsOfMoreThanADayAreShown) {
    // The same 1440 minutes are too short for an all-day event, which then fills a single day, but
    // enough for a timed one, which runs from 9:00 to 9:00 the next day. One minute less drops the
    // timed one.
    EXPECT_THAT(shownIds({calendarEvent("one-day", "2025-06-02", 1440, true),
                          calendarEvent("two-days", "2025-06-03", 2 * 1440, true),
                          calendarEvent("24h", "2025-06-04", 1440),
                          calendarEvent("23h59", "2025-06-05", 1439)}),
                ElementsAre("two-days", "24h"));
}

TEST_F(YearEventsTest, TheWindowRunsFromTheFirstOfTheMonthForTwelveMonths) {
    // "april" covers 28 and 29 April and ends before the window. "last" begins on the window's
    // final day and is shown although it runs past the end.
    EXPECT_THAT(shownIds({calendarEvent("april", "2025-04-28", 2 * 1440, true),
                          calendarEvent("may", "2025-05-01", 2 * 1440, true),
                          calendarEvent("last", "2026-04-30", 2 * 1440, true),
                          calendarEvent("after", "2026-05-01", 2 * 1440, true)}),
                ElementsAre("may", "last"));
}

TEST_F(YearEventsTest, EventsThatStandForThingsAreLeftOut) {
    addOwn("own-free", "2025-07-01", "2025-07-03");
    addOwn("own-booked", "2025-07-10", "2025-07-12");
    Occurrence occurrence;
    occurrence.id = "occ-1";
    // The occurrence points at the own event, and that alone leaves "own-booked" out while
    // "own-free" stays.
    occurrence.eventId = "own-booked";
    occurrences.emplace(
        "occ-1", Stamped<OccurrenceRecord>({"t", occurrence}, "2025-01-01T00:00:00.000Z", "mac-0"));
    linkedIds = {"ev-linked"};
    linkedUids = {"uid-linked"};
    AgendaEvent byUid = calendarEvent("by-uid", "2025-08-01", 2 * 1440, true);
    // Its identifier, "ev-by-uid", is not among linkedIds, so only the external id can leave this
    // event out.
    byUid.externalId = "uid-linked";
    const auto ids = shownIds({calendarEvent("linked", "2025-08-04", 2 * 1440, true), byUid,
                               calendarEvent("free", "2025-08-07", 2 * 1440, true)});
    ASSERT_EQ(ids.size(), 2u);
    // An own event's shown id carries a suffix after its own id, so only the beginning is
    // compared.
    EXPECT_EQ(ids[0].rfind("own-free-", 0), 0u) << ids[0];
    EXPECT_EQ(ids[1], "free");
}

TEST_F(YearEventsTest, AnOwnEventIsOneEntryWithItsWholeSpan) {
    addOwn("trip", "2025-07-01", "2025-07-03");
    const auto shown =
        yearEvents({{}, ownEvents, occurrences, linkedIds, linkedUids}, window, times);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, day("2025-07-01"));
    EXPECT_EQ(shown[0].last, day("2025-07-03"));
    EXPECT_EQ(shown[0].event.day, day("2025-07-01"));
    EXPECT_EQ(shown[0].event.calendarId, "norvalle");
}

TEST_F(YearEventsTest, OneSeriesIsOneBarAcrossTheDaysItsOccurrencesCover) {
    // A daily event lasting three years, begun before the window: hundreds of occurrences
    // cover every day of it.
    std::vector<AgendaEvent> read;
    const auto occurrence = [&](const char* series, CalendarDate from, std::int64_t minutes,
                                bool allDay) {
        // The date passed here is a placeholder: start, end and both ids are replaced below.
        AgendaEvent event = calendarEvent("", "2025-05-01", minutes, allDay);
        event.occurrenceStart = times.startOfDay(from) + std::chrono::hours(allDay ? 0 : 9);
        event.occurrenceEnd = event.occurrenceStart + std::chrono::minutes(minutes);
        event.eventIdentifier = series;
        event.id = std::string(series) + "-" + std::to_string(from.dayNumber);
        read.push_back(event);
    };
    for (CalendarDate from = day("2024-03-01"); from < window.to; from = from.addingDays(1))
        occurrence("ev-years", from, 3 * 365 * 1440, false);
    // A two-day course every day for a week, then again after a free day.
    for (CalendarDate from = day("2025-09-01"); from <= day("2025-09-07");
         from = from.addingDays(1))
        occurrence("ev-course", from, 2 * 1440, true);
    // The first run's last course starts on 7 September and covers the 8th. The 9th is free, so
    // these two starts open a second bar, from the 10th to the 12th.
    for (CalendarDate from = day("2025-09-10"); from <= day("2025-09-11");
         from = from.addingDays(1))
        occurrence("ev-course", from, 2 * 1440, true);
    read.push_back(calendarEvent("fair", "2025-09-02", 3 * 1440, true));

    const auto shown =
        yearEvents({read, ownEvents, occurrences, linkedIds, linkedUids}, window, times);
    std::vector<std::string> spans;
    for (const YearEvent& bar : shown)
        spans.push_back(bar.id() + " " + bar.first.description() + " " + bar.last.description());
    // Each bar takes the id of its first occurrence, and the bars come by first day. Spans are not
    // cut to the window: the last daily occurrence starts on 30 April 2026 and 1095 days later is
    // 29 April 2029. The fair overlaps the course but is another series, so it keeps its own bar.
    EXPECT_THAT(
        spans,
        ElementsAre(
            "ev-years-" + std::to_string(day("2024-03-01").dayNumber) + " 2024-03-01 2029-04-29",
            "ev-course-" + std::to_string(day("2025-09-01").dayNumber) + " 2025-09-01 2025-09-08",
            "fair 2025-09-02 2025-09-04",
            "ev-course-" + std::to_string(day("2025-09-10").dayNumber) + " 2025-09-10 2025-09-12"));
}

} // namespace
} // namespace norvalle
