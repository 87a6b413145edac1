// A file's own time zone that libical would expand at great cost (its changes repeating
// every minute since 1970) is read at a fixed offset, once, and said; ordinary own zones
// and zones the system knows read as before, and writes keep the zone as the file
// wrote it.

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

// These tests build small calendar texts with a VTIMEZONE of their own, parse them with IcsFile
// and compare the UTC start of one zoned event with a worked-out instant. The text helpers nest:
// observances go into a zone, the zone into a file that also holds an event in UTC. The first test
// runs a table of zones and checks starts and cautions; the second moves the event, writes the
// file and parses the result again. Both read through the one UTC bridge below, so expected
// instants don't depend on the machine's zone.
const DayBridge zoneReaderUtc{"UTC"};

Instant zoneUtcAt(const char* date, int hour, int minute = 0) {
    return zoneReaderUtc.instant(CalendarDate::parse(date), hour, minute, 0);
}

// An empty `offset` leaves the TZOFFSETTO line out altogether, which is how the case without an
// offset is made. `lines` must bring its own CRLF endings, since END follows it directly.
std::string observanceText(const std::string& kind, const std::string& offset,
                           const std::string& lines) {
    return "BEGIN:" + kind + "\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0000\r\n" +
           (offset.empty() ? "" : "TZOFFSETTO:" + offset + "\r\n") + lines + "END:" + kind + "\r\n";
}

std::string zoneText(const std::string& tzid, const std::string& observances) {
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\n" + observances + "END:VTIMEZONE\r\n";
}

// A file with `zones`, an event at 10:00 on 1 July 2025 in `tzid` and one in UTC.
std::string fileWithZonedEvent(const std::string& zones, const std::string& tzid) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + zones +
           "BEGIN:VEVENT\r\nUID:zoned\r\nDTSTART;TZID=" + tzid +
           ":20250701T100000\r\nSUMMARY:Zoned\r\nEND:VEVENT\r\n"
           "BEGIN:VEVENT\r\nUID:plain\r\nDTSTART:20250701T120000Z\r\nSUMMARY:Plain\r\n"
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// STANDARD is written first, so its offset is the one a fixed reading takes: with +0530 and +0630,
// 10:00 reads as 04:30 UTC.
std::string twoMinuteObservances(const std::string& standard, const std::string& daylight) {
    return observanceText("STANDARD", standard, "RRULE:FREQ=MINUTELY;INTERVAL=2\r\n") +
           observanceText("DAYLIGHT", daylight, "RRULE:FREQ=MINUTELY;INTERVAL=2\r\n");
}

// Gives one RDATE line a year, each on 1 June: a count of 20 covers 1971 to 1990. Two observances
// of 20 make 40 dates, past the limit of 32 that neither reaches alone, so the case needs the
// dates counted over the whole zone.
std::string listedChangeDates(int count) {
    std::string lines;
    for (int year = 1971; year < 1971 + count; ++year)
        lines += "RDATE:" + std::to_string(year) + "0601T000000\r\n";
    return lines;
}

// The rules of central Europe: +01:00 in winter, +02:00 from the last Sunday of March.
const std::string centralEuropeanObservances =
    observanceText("STANDARD", "+0100", "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n") +
    observanceText("DAYLIGHT", "+0200", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n");

TEST(IcsCostlyZones, ZonesWhoseChangesRepeatTooOftenReadAtTheirFirstOffsetAndAreSaid) {
    struct Case {
        const char* name;
        std::string tzid;
        std::string observances;
        Instant start; // of 10:00 on 1 July 2025
        std::string said;
    };
    // Evil/West puts an hourly DAYLIGHT before ordinary yearly rules: the first offset in file
    // order holds, and 10:00 at -03:30 is 13:30 UTC. Evil/Mondays is yearly by FREQ yet changes
    // every Monday. Custom/Week lists seven month days, but only one Sunday falls among them, so
    // it still changes once a year and gives 08:00 UTC. Europe/Paris carries the costly rules
    // under a known name and must read at the system's +02:00, with no caution.
    const std::vector<Case> cases = {
        {"every two minutes", "Evil/Zone", twoMinuteObservances("+0530", "+0630"),
         zoneUtcAt("2025-07-01", 4, 30),
         "reads its time zone Evil/Zone at the fixed offset +05:30, its changes repeating more "
         "often than yearly"},
        {"west of UTC", "Evil/West",
         observanceText("DAYLIGHT", "-0330", "RRULE:FREQ=HOURLY\r\n") + centralEuropeanObservances,
         zoneUtcAt("2025-07-01", 13, 30),
         "reads its time zone Evil/West at the fixed offset -03:30, its changes repeating more "
         "often than yearly"},
        {"every Monday", "Evil/Mondays",
         observanceText("STANDARD", "+0300", "RRULE:FREQ=YEARLY;BYDAY=MO\r\n"),
         zoneUtcAt("2025-07-01", 7),
         "reads its time zone Evil/Mondays at the fixed offset +03:00, its changes repeating "
         "more often than yearly"},
        {"forty dates", "Evil/Listed",
         observanceText("STANDARD", "+0300", listedChangeDates(20)) +
             observanceText("DAYLIGHT", "+0400", listedChangeDates(20)),
         zoneUtcAt("2025-07-01", 7),
         "reads its time zone Evil/Listed at the fixed offset +03:00, its changes listing more "
         "than 32 dates"},
        {"no offset", "Evil/Offsetless", twoMinuteObservances("", ""), zoneUtcAt("2025-07-01", 10),
         "reads its time zone Evil/Offsetless as floating times, its changes repeating more "
         "often than yearly and no offset read"},
        {"yearly", "Custom/Europe", centralEuropeanObservances, zoneUtcAt("2025-07-01", 8), ""},
        {"a week of days a year", "Custom/Week",
         observanceText(
             "STANDARD", "+0100",
             "RRULE:FREQ=YEARLY;BYMONTH=10;BYMONTHDAY=25,26,27,28,29,30,31;BYDAY=SU\r\n") +
             observanceText(
                 "DAYLIGHT", "+0200",
                 "RRULE:FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=25,26,27,28,29,30,31;BYDAY=SU\r\n"),
         zoneUtcAt("2025-07-01", 8), ""},
        {"a name the system knows", "Europe/Paris", twoMinuteObservances("+0530", "+0630"),
         zoneUtcAt("2025-07-01", 8), ""},
    };
    for (auto& each : cases) {
        auto file = IcsFile::parse(
            fileWithZonedEvent(zoneText(each.tzid, each.observances), each.tzid), zoneReaderUtc);
        // A fresh budget for each case keeps the steps one zone uses from cutting short the next.
        IcsRuleSteps steps;
        auto* zoned = file.event("zoned");
        ASSERT_NE(zoned, nullptr) << each.name;
        EXPECT_EQ(zoned->first(steps)->start, each.start) << each.name;
        // The event in UTC shows that a zone read at a fixed offset leaves the file's other times
        // alone.
        EXPECT_EQ(file.event("plain")->first(steps)->start, zoneUtcAt("2025-07-01", 12))
            << each.name;
        // The whole list is compared, so a caution said twice fails, as does one for an ordinary
        // zone.
        auto expected =
            each.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{each.said};
        EXPECT_EQ(file.cautions(), expected) << each.name;
    }
}

TEST(IcsCostlyZones, AWriteKeepsTheZoneAsTheFileWritesItAndReadsBackAtTheSameOffset) {
    auto written = zoneText("Evil/Zone", twoMinuteObservances("+0530", "+0630"));
    auto file = IcsFile::parse(fileWithZonedEvent(written, "Evil/Zone"), zoneReaderUtc, true);
    IcsRuleSteps steps;
    // This is a copy: the edit reaches the written text only through `textWith`.
    auto edited = *file.event("zoned");
    auto occurrence = *edited.first(steps);
    auto moved = occurrence;
    // Start and end move together, which keeps the length; `occurrence` stays unmoved because
    // `setAll` is also given the original start.
    moved.start = *occurrence.start + std::chrono::hours{1};
    moved.end = *occurrence.end + std::chrono::hours{1};
    edited.setAll(moved, *occurrence.start);
    auto text = file.textWith(edited);
    ASSERT_TRUE(text.has_value());
    // The search is for the exact zone text, line endings included, so reordered or rewritten
    // observances would fail here.
    EXPECT_NE(text->find(written), std::string::npos) << *text;
    // The start moved from 04:30 to 05:30 UTC, which at +05:30 is 11:00 on the clock, written with
    // the zone's name rather than in UTC.
    EXPECT_NE(text->find("DTSTART;TZID=Evil/Zone:20250701T110000"), std::string::npos) << *text;
    auto reread = IcsFile::parse(*text, zoneReaderUtc);
    EXPECT_EQ(reread.event("zoned")->first(steps)->start, zoneUtcAt("2025-07-01", 5, 30));
}

} // namespace
} // namespace norvalle
