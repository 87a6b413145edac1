// Reading the times of an event file: any year from 1 to 9999 keeps its start and length,
// in UTC, in a zone of the system or of the file, floating and as whole days; a zone the
// file names in another case than the system's reads as that zone.

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "tests/app/services/ParisCalendar.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

const char* const ownZone = "BEGIN:VTIMEZONE\r\nTZID:My Paris\r\n"
                            "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
                            "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
                            "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\n"
                            "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                            "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                            "END:VTIMEZONE\r\n";

std::string calendarOf(const std::string& event, const std::string& zones = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + zones +
           "BEGIN:VEVENT\r\nUID:event\r\n" + event + "SUMMARY:Event\r\nEND:VEVENT\r\n" +
           "END:VCALENDAR\r\n";
}

// The moment of a wall time in Paris as Qt reads the system's zone files: a reading
// made apart from ICU, which the store reads system zones with.
Instant inParis(int year, int hour, int minute) {
    QDateTime wall(QDate(year, 7, 1), QTime(hour, minute), QTimeZone("Europe/Paris"));
    return instantFromSeconds(wall.toSecsSinceEpoch());
}

// The moment libical reads for a wall time of 1 July `year` in `zone`.
Instant asLibicalReads(int year, int hour, int minute, icaltimezone* zone) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d0701T%02d%02d00", year, hour, minute);
    return instantFromSeconds(icaltime_as_timet_with_zone(icaltime_from_string(text), zone));
}

std::optional<StoreEvent> firstOf(const std::string& text) {
    auto file = IcsFile::parse(text, paris);
    auto* event = file.event(std::nullopt);
    EXPECT_NE(event, nullptr) << file.reason() << "\n" << text;
    if (!event)
        return std::nullopt;
    IcsRuleSteps steps;
    return event->first(steps);
}

TEST(IcsTimeReading, EventsFromYearOneToNineThousandNineHundredNinetyNineKeepStartAndLength) {
    icalcomponent* zones = icalparser_parse_string(
        (std::string("BEGIN:VCALENDAR\r\n") + ownZone + "END:VCALENDAR\r\n").c_str());
    ASSERT_NE(zones, nullptr);
    icaltimezone* myParis = icalcomponent_get_timezone(zones, "My Paris");
    ASSERT_NE(myParis, nullptr);
    for (int year : {1, 1583, 1899, 1900, 1901, 1969, 9999}) {
        SCOPED_TRACE(year);
        char first[16], next[16];
        std::snprintf(first, sizeof first, "%04d0701", year);
        std::snprintf(next, sizeof next, "%04d0702", year);
        // 12:00 to 12:30 on 1 July, written after `name` and before `suffix`.
        auto halfHour = [&](const std::string& name, const std::string& suffix) {
            return "DTSTART" + name + first + "T120000" + suffix + "\r\nDTEND" + name + first +
                   "T123000" + suffix + "\r\n";
        };
        struct Case {
            const char* form;
            std::string text;
            Instant start;
        };
        const std::vector<Case> cases = {
            {"UTC", calendarOf(halfHour(":", "Z")),
             asLibicalReads(year, 12, 0, icaltimezone_get_utc_timezone())},
            {"system zone", calendarOf(halfHour(";TZID=Europe/Paris:", "")), inParis(year, 12, 0)},
            {"own zone", calendarOf(halfHour(";TZID=My Paris:", ""), ownZone),
             asLibicalReads(year, 12, 0, myParis)},
            {"floating", calendarOf(halfHour(":", "")), inParis(year, 12, 0)},
        };
        for (auto& each : cases) {
            auto event = firstOf(each.text);
            ASSERT_TRUE(event.has_value()) << each.form;
            EXPECT_EQ(event->start, each.start) << each.form;
            EXPECT_EQ(*event->end - *event->start, minutes{30}) << each.form;
        }
        auto wholeDay = firstOf(calendarOf(std::string("DTSTART;VALUE=DATE:") + first +
                                           "\r\nDTEND;VALUE=DATE:" + next + "\r\n"));
        ASSERT_TRUE(wholeDay.has_value());
        EXPECT_TRUE(wholeDay->isAllDay);
        EXPECT_EQ(wholeDay->start, inParis(year, 0, 0));
        EXPECT_EQ(*wholeDay->end + seconds{1}, inParis(year, 0, 0) + std::chrono::hours{24});
    }
    icalcomponent_free(zones);
}

TEST(IcsTimeReading, AWeeklyEventFromYearOneListsEachWeekWithItsLength) {
    // 1 January of year 1 is a Monday of the proleptic Gregorian calendar.
    auto file = IcsFile::parse(calendarOf("DTSTART:00010101T120000Z\r\nDTEND:00010101T123000Z\r\n"
                                          "RRULE:FREQ=WEEKLY\r\n"),
                               paris);
    auto* event = file.event(std::nullopt);
    ASSERT_NE(event, nullptr) << file.reason();
    IcsRuleSteps steps;
    bool cut = false;
    auto week = event->occurrences(at("2025-03-03", 0), at("2025-03-10", 0), steps, cut);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0].start, at("2025-03-03", 13));
    EXPECT_EQ(*week[0].end - *week[0].start, minutes{30});
    EXPECT_FALSE(steps.spent());
}

TEST(IcsTimeReading, AZoneNamedInAnotherCaseReadsAsThatZoneUnlessTheFileDefinesOneSoNamed) {
    const std::string tenInNewYork = "DTSTART;TZID=AMERICA/NEW_YORK:20240305T100000\r\n"
                                     "DTEND;TZID=AMERICA/NEW_YORK:20240305T110000\r\n";
    struct Case {
        const char* what;
        std::string zones;
        Instant start;
        std::size_t cautions;
    };
    const std::vector<Case> cases = {
        // 10:00 in New York is 16:00 in Paris.
        {"the system's zone", "", at("2024-03-05", 16), 0},
        {"the file's own zone",
         "BEGIN:VTIMEZONE\r\nTZID:AMERICA/NEW_YORK\r\nBEGIN:STANDARD\r\n"
         "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
         "END:STANDARD\r\nEND:VTIMEZONE\r\n",
         at("2024-03-05", 8), 0},
    };
    for (auto& each : cases) {
        auto file = IcsFile::parse(calendarOf(tenInNewYork, each.zones), paris);
        auto* event = file.event(std::nullopt);
        ASSERT_NE(event, nullptr) << file.reason();
        IcsRuleSteps steps;
        auto first = event->first(steps);
        EXPECT_EQ(first->start, each.start) << each.what;
        EXPECT_EQ(*first->end - *first->start, std::chrono::hours{1}) << each.what;
        EXPECT_EQ(file.cautions().size(), each.cautions) << each.what;
    }
    // A zone that neither knows reads as floating, and is said.
    auto file = IcsFile::parse(calendarOf("DTSTART;TZID=America/Nowhere:20240305T100000\r\n"
                                          "DTEND;TZID=America/Nowhere:20240305T110000\r\n"),
                               paris);
    IcsRuleSteps steps;
    EXPECT_EQ(file.event(std::nullopt)->first(steps)->start, at("2024-03-05", 10));
    ASSERT_EQ(file.cautions().size(), 1u);
    EXPECT_EQ(file.cautions()[0], "reads the times of the time zone America/Nowhere, which "
                                  "neither the system nor the file defines, as floating");
}

// Mail servers write Windows zone names without a VTIMEZONE: ICU's table of them names
// the zone, after the system's identifiers and the file's own zones.
TEST(IcsTimeReading, AWindowsZoneNameReadsAsTheZoneIcuMapsItToAndOneItDoesNotKnowAsFloating) {
    const char* const ownEastern = "BEGIN:VTIMEZONE\r\nTZID:Eastern Standard Time\r\n"
                                   "BEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                                   "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
                                   "END:STANDARD\r\nEND:VTIMEZONE\r\n";
    struct Case {
        const char* tzid;
        const char* zones;
        Instant start; // of 10:00 to 11:00 on 5 March 2024 in the zone
        bool floating; // and said so
    };
    const std::vector<Case> cases = {
        {"Eastern Standard Time", "", at("2024-03-05", 16), false},   // America/New_York
        {"W. Europe Standard Time", "", at("2024-03-05", 10), false}, // Europe/Berlin
        {"Tokyo Standard Time", "", at("2024-03-05", 2), false},      // Asia/Tokyo
        {"eastern STANDARD time", "", at("2024-03-05", 16), false},
        // The file's own zone comes first, as do the system's identifiers.
        {"Eastern Standard Time", ownEastern, at("2024-03-05", 8), false},
        {"UTC", "", at("2024-03-05", 11), false},
        {"Mars Standard Time", "", at("2024-03-05", 10), true},
        {"Eastern", "", at("2024-03-05", 10), true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tzid);
        const std::string name = std::string(";TZID=") + each.tzid + ":";
        auto file = IcsFile::parse(
            calendarOf("DTSTART" + name + "20240305T100000\r\nDTEND" + name + "20240305T110000\r\n",
                       each.zones),
            paris);
        auto* event = file.event(std::nullopt);
        ASSERT_NE(event, nullptr) << file.reason();
        IcsRuleSteps steps;
        auto first = event->first(steps);
        EXPECT_EQ(first->start, each.start);
        EXPECT_EQ(*first->end - *first->start, std::chrono::hours{1});
        std::vector<std::string> said;
        if (each.floating)
            said.push_back(std::string("reads the times of the time zone ") + each.tzid +
                           ", which neither the system nor the file defines, as floating");
        EXPECT_EQ(file.cautions(), said);
    }
}

// The starts an event file's first event lists in [from, to).
std::vector<Instant> startsIn(const std::string& text, Instant from, Instant to) {
    auto file = IcsFile::parse(text, paris);
    auto* event = file.event(std::nullopt);
    EXPECT_NE(event, nullptr) << file.reason() << "\n" << text;
    if (!event)
        return {};
    IcsRuleSteps steps;
    bool cut = false;
    std::vector<Instant> starts;
    for (const auto& occurrence : event->occurrences(from, to, steps, cut))
        starts.push_back(*occurrence.start);
    EXPECT_FALSE(steps.spent()) << text;
    return starts;
}

// A day of December 9999 at `hour` in Paris (past the days the tests' texts name).
Instant lastDecember(int day, int hour) {
    return paris.instant(CalendarDate::unchecked(9999, 12, day), hour, 0, 0);
}

// libical's iterator gives no start past 2582, and makes none from a later DTSTART.
TEST(IcsTimeReading, ADailySeriesAtTheEndOfYearNineThousandNineHundredNinetyNineListsItsLastDay) {
    const Instant lastMoment = instantFromSeconds(253402300799); // 9999-12-31 23:59:59 UTC
    const Instant pastTheEnd = instantFromSeconds(253402300800 + 7 * 86400);
    struct Case {
        const char* form;
        std::string start;
        std::vector<Instant> expected;
    };
    const std::vector<Case> cases = {
        {"UTC", "DTSTART:99991230T100000Z\r\n", {lastDecember(30, 11), lastDecember(31, 11)}},
        {"system zone",
         "DTSTART;TZID=Europe/Paris:99991230T100000\r\n",
         {lastDecember(30, 10), lastDecember(31, 10)}},
        {"floating", "DTSTART:99991230T100000\r\n", {lastDecember(30, 10), lastDecember(31, 10)}},
        {"whole days",
         "DTSTART;VALUE=DATE:99991230\r\n",
         {lastDecember(30, 0), lastDecember(31, 0)}},
    };
    for (const auto& each : cases) {
        auto text = calendarOf(each.start + "RRULE:FREQ=DAILY\r\n");
        for (Instant end : {lastMoment, pastTheEnd})
            EXPECT_EQ(startsIn(text, lastDecember(20, 0), end), each.expected) << each.form;
        auto file = IcsFile::parse(text, paris);
        std::vector<Instant> all;
        for (const auto& occurrence : file.event(std::nullopt)->stillOccurrences())
            all.push_back(*occurrence.start);
        EXPECT_EQ(all, each.expected) << each.form << ", every occurrence";
    }
}

// A series reads in its own terms from any device zone: UNTIL given as a date under a
// start in a zone holds its whole day in that zone; a left-out day of a whole-day series
// written as midnight in a zone names that day; an end written without a zone under a
// start in a zone is read in the start's zone.
TEST(IcsTimeReading, ASeriesReadsTheSameFromEveryDeviceZone) {
    const DayBridge losAngeles("America/Los_Angeles");
    const DayBridge newYork("America/New_York");
    auto wall = [](const DayBridge& zone, const char* date, int hour) {
        return zone.instant(day(date), hour, 0, 0);
    };
    struct Case {
        const char* shape;
        std::string event;
        // Each occurrence's start and end; whole days as the device's midnights.
        std::function<std::vector<std::pair<Instant, Instant>>(const DayBridge& device)> expected;
    };
    const std::vector<Case> cases = {
        {"UNTIL as a date",
         "DTSTART;TZID=America/Los_Angeles:20261214T200000\r\n"
         "DTEND;TZID=America/Los_Angeles:20261214T210000\r\n"
         "RRULE:FREQ=DAILY;UNTIL=20261216\r\n",
         [&](const DayBridge&) {
             std::vector<std::pair<Instant, Instant>> found;
             for (auto date : {"2026-12-14", "2026-12-15", "2026-12-16"})
                 found.emplace_back(wall(losAngeles, date, 20), wall(losAngeles, date, 21));
             return found;
         }},
        {"UNTIL as a date under a UTC start",
         "DTSTART:20261214T230000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=DAILY;UNTIL=20261216\r\n",
         [&](const DayBridge&) {
             std::vector<std::pair<Instant, Instant>> found;
             for (auto date : {"2026-12-14", "2026-12-15", "2026-12-16"}) {
                 auto start = DayBridge("UTC").instant(day(date), 23, 0, 0);
                 found.emplace_back(start, start + std::chrono::hours{1});
             }
             return found;
         }},
        {"a left-out day written as a zoned midnight",
         "DTSTART;VALUE=DATE:20261214\r\nDTEND;VALUE=DATE:20261215\r\n"
         "RRULE:FREQ=DAILY;COUNT=4\r\nEXDATE;TZID=Europe/Paris:20261216T000000\r\n",
         [&](const DayBridge& device) {
             std::vector<std::pair<Instant, Instant>> found;
             for (auto date : {"2026-12-14", "2026-12-15", "2026-12-17"})
                 found.emplace_back(wall(device, date, 0),
                                    device.startOfDay(day(date).addingDays(1)) - seconds{1});
             return found;
         }},
        {"an end without a zone",
         "DTSTART;TZID=America/New_York:20261214T100000\r\nDTEND:20261214T120000\r\n",
         [&](const DayBridge&) {
             return std::vector<std::pair<Instant, Instant>>{
                 {wall(newYork, "2026-12-14", 10), wall(newYork, "2026-12-14", 12)}};
         }},
    };
    for (const char* zoneId :
         {"Europe/Paris", "America/New_York", "America/Los_Angeles", "Asia/Tokyo", "UTC"}) {
        const DayBridge device(zoneId);
        for (const auto& each : cases) {
            SCOPED_TRACE(std::string(zoneId) + ", " + each.shape);
            auto file = IcsFile::parse(calendarOf(each.event), device);
            auto* event = file.event(std::nullopt);
            ASSERT_NE(event, nullptr) << file.reason();
            std::vector<std::pair<Instant, Instant>> found;
            for (const auto& occurrence : event->stillOccurrences())
                found.emplace_back(*occurrence.start, *occurrence.end);
            EXPECT_EQ(found, each.expected(device));
            IcsRuleSteps steps;
            bool cut = false;
            EXPECT_EQ(
                event->occurrences(at("2026-12-01", 0), at("2027-01-01", 0), steps, cut).size(),
                found.size());
        }
    }
}

// Rules keep their days and phase in December 9999, walked from far before it or from a
// DTSTART past libical's last year.
TEST(IcsTimeReading,
     SeriesPastLibicalsLastYearKeepTheirDaysToTheEndOfYearNineThousandNineHundredNinetyNine) {
    const auto december = CalendarDate::unchecked(9999, 12, 1);
    struct Case {
        const char* rule;
        const char* start; // in Paris, at 09:00
        std::function<bool(CalendarDate)> holds;
    };
    const std::vector<Case> cases = {
        {"FREQ=DAILY;INTERVAL=3", "20240101",
         [](CalendarDate day) {
             return day.daysSince(CalendarDate::unchecked(2024, 1, 1)) % 3 == 0;
         }},
        {"FREQ=WEEKLY;BYDAY=MO,FR", "20240101",
         [](CalendarDate day) { return day.weekday() == 1 || day.weekday() == 5; }},
        {"FREQ=WEEKLY;INTERVAL=2", "20240101",
         [](CalendarDate day) {
             return day.daysSince(CalendarDate::unchecked(2024, 1, 1)) % 14 == 0;
         }},
        {"FREQ=MONTHLY;BYDAY=-1FR", "20240126",
         [](CalendarDate day) { return day.weekday() == 5 && day.day() > 24; }},
        {"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=24", "20241224",
         [](CalendarDate day) { return day.day() == 24; }},
        {"FREQ=HOURLY;INTERVAL=24", "20240101", [](CalendarDate) { return true; }},
        // Counted, so walked from DTSTART, which lies past libical's last year.
        {"FREQ=DAILY;COUNT=40", "99991201", [](CalendarDate day) { return day.day() <= 31; }},
        {"FREQ=MONTHLY;COUNT=200;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "99900131",
         [](CalendarDate day) { return day.day() == 31; }},
    };
    for (const auto& each : cases) {
        std::vector<Instant> expected;
        for (auto day = december; day.year() == 9999; day = day.addingDays(1))
            if (each.holds(day))
                expected.push_back(paris.instant(day, 9, 0, 0));
        auto text = calendarOf(std::string("DTSTART;TZID=Europe/Paris:") + each.start +
                               "T090000\r\nRRULE:" + each.rule + "\r\n");
        EXPECT_EQ(
            startsIn(text, paris.instant(december, 0, 0, 0), instantFromSeconds(253402387200)),
            expected)
            << each.rule;
    }
}

} // namespace
} // namespace norvalle
