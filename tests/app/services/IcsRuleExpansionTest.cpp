// Expanding an event's repeating rule within a window: rules that libical would walk for
// minutes (a start every second on a day that comes once a year, or never) list any
// window within the reading's budget of steps, and every rule gives the starts
// libical's own iteration from DTSTART gives.

#include "app/services/IcsEvent.hpp"
#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "tests/app/services/ParisCalendar.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

const DayBridge utc{"UTC"};

Instant utcAt(const char* date, int hour = 0, int minute = 0) {
    return utc.instant(CalendarDate::parse(date), hour, minute, 0);
}

// An event file whose one event starts at `start` (the DTSTART line after its name)
// and repeats by `rule`; it has no end, so each occurrence is its start.
std::string eventFile(const std::string& start, const std::string& rule) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\nBEGIN:VEVENT\r\n"
           "UID:rule\r\nDTSTART" +
           start + "\r\nRRULE:" + rule + "\r\nSUMMARY:Rule\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

struct Listing {
    std::vector<Instant> starts;
    bool cut = false;
    bool spent = false;
};

Listing listed(const std::string& text, Instant from, Instant to, const DayBridge& zone = utc) {
    auto file = IcsFile::parse(text, zone);
    auto* event = file.event(std::nullopt);
    EXPECT_NE(event, nullptr) << file.reason();
    Listing listing;
    if (!event)
        return listing;
    IcsRuleSteps steps;
    for (auto& occurrence : event->occurrences(from, to, steps, listing.cut))
        listing.starts.push_back(*occurrence.start);
    listing.spent = steps.spent();
    return listing;
}

// The starts in [from, to) of libical's plain iteration from DTSTART, with DTSTART, as
// the reader has always read them, each wall time read as a file means it (a skipped
// one with the offset before the gap). For rules that match soon enough to walk this way.
std::vector<Instant> plainStarts(const std::string& start, const std::string& rule, Instant from,
                                 Instant to, const DayBridge& zone) {
    auto recurrence = icalrecurrencetype_from_string(rule.c_str());
    auto text = start.substr(start.find(':') + 1);
    auto first = icaltime_from_string(text.c_str());
    bool isUtc = text.back() == 'Z';
    first.zone = isUtc ? icaltimezone_get_utc_timezone() : nullptr;
    auto instantOf = [&](const icaltimetype& time) {
        auto day = CalendarDate::unchecked(time.year, time.month, time.day);
        if (time.is_date)
            return zone.startOfDay(day);
        return (isUtc ? utc : zone).instantAsWritten(day, time.hour, time.minute, time.second);
    };
    std::vector<Instant> starts;
    if (auto dtstart = instantOf(first); dtstart >= from && dtstart < to)
        starts.push_back(dtstart);
    auto* iterator = icalrecur_iterator_new(recurrence, first);
    for (int calls = 0; iterator && calls < 200000; ++calls) {
        auto next = icalrecur_iterator_next(iterator);
        if (icaltime_is_null_time(next) || instantOf(next) >= to)
            break;
        if (instantOf(next) >= from)
            starts.push_back(instantOf(next));
    }
    icalrecur_iterator_free(iterator);
    // The rule's calendar name is the caller's to free.
    std::free(recurrence.rscale);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// A rule, the window asked of it, and how many starts libical's plain iteration gives
// there.
struct LibicalCase {
    const char* start;
    const char* rule;
    Instant from;
    Instant to;
    std::size_t count; // as libical gives them
};

// Each rule lists the starts libical's plain iteration gives, as many as the case says,
// within the reading's budget of steps.
void expectLibicalsStarts(const std::vector<LibicalCase>& cases) {
    for (auto& each : cases) {
        auto listing = listed(eventFile(each.start, each.rule), each.from, each.to);
        auto plain = plainStarts(each.start, each.rule, each.from, each.to, utc);
        EXPECT_EQ(listing.starts, plain) << each.rule;
        EXPECT_EQ(plain.size(), each.count) << each.rule;
        EXPECT_FALSE(listing.spent) << each.rule;
    }
}

TEST(IcsRuleExpansion, RulesGiveTheStartsOfLibicalsOwnIterationFromTheirStart) {
    const std::vector<LibicalCase> cases = {
        // DTSTART and the 24 hours of 2 March.
        {":20250301T000000Z", "FREQ=HOURLY;BYMONTH=3;BYMONTHDAY=2", utcAt("2025-03-01"),
         utcAt("2025-03-04"), 25},
        {":20250301T000000Z", "FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0,30", utcAt("2025-03-03"),
         utcAt("2025-03-04"), 2},
        {":20250301T000000Z", "FREQ=MINUTELY;INTERVAL=7", utcAt("2025-03-02", 8),
         utcAt("2025-03-02", 10), 17},
        {":20240101T000700Z", "FREQ=MINUTELY;INTERVAL=13", utcAt("2025-03-02", 10),
         utcAt("2025-03-02", 12), 9},
        {":20250301T000000Z", "FREQ=HOURLY;INTERVAL=5", utcAt("2025-03-03"), utcAt("2025-03-04"),
         5},
        // libical runs a list as it is written: 00:30 before 00:00 of each hour.
        {":20250301T001700Z", "FREQ=HOURLY;BYMINUTE=30,0", utcAt("2025-03-02"), utcAt("2025-03-03"),
         48},
        {":20250301T000000Z", "FREQ=SECONDLY;INTERVAL=10;BYSECOND=5", utcAt("2025-03-01", 10),
         utcAt("2025-03-01", 10, 10), 10},
        {":20250301T000003Z", "FREQ=SECONDLY;INTERVAL=7;BYMINUTE=0", utcAt("2025-03-02", 5),
         utcAt("2025-03-02", 7), 17},
        {":20250301T000000Z", "FREQ=SECONDLY;BYHOUR=9;BYMINUTE=15", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 60},
        {":20250301T000015Z", "FREQ=MINUTELY;BYSECOND=10,20;BYDAY=MO", utcAt("2025-03-03", 9),
         utcAt("2025-03-03", 9, 30), 60},
        {":20250301T000000Z", "FREQ=HOURLY;COUNT=30;BYMONTH=3;BYMONTHDAY=2", utcAt("2026-03-01"),
         utcAt("2026-03-03"), 6},
        {":20250301T000000Z", "FREQ=HOURLY;BYDAY=MO;BYHOUR=9,17;UNTIL=20250317T090000Z",
         utcAt("2025-03-01"), utcAt("2025-04-01"), 6},
        {":20250301T100000Z", "FREQ=DAILY;INTERVAL=3;BYDAY=MO,TU", utcAt("2025-03-01"),
         utcAt("2025-06-01"), 10},
        {":20250301T100000Z", "FREQ=DAILY;COUNT=10;BYMONTHDAY=1,15", utcAt("2025-01-01"),
         utcAt("2027-01-01"), 10},
        {";VALUE=DATE:20250301", "FREQ=DAILY;BYDAY=SA,SU", utcAt("2025-03-01"), utcAt("2025-04-01"),
         10},
        {":20250301T100000Z", "FREQ=WEEKLY;BYDAY=MO,FR;COUNT=5", utcAt("2025-03-01"),
         utcAt("2025-04-01"), 6},
        // Steps under a day from a date give its dates (1 March 2025 is a Saturday).
        {";VALUE=DATE:20250301", "FREQ=HOURLY", utcAt("2025-03-01"), utcAt("2025-03-05"), 4},
        {";VALUE=DATE:20250301", "FREQ=HOURLY;INTERVAL=36", utcAt("2025-03-01"),
         utcAt("2025-03-15"), 10},
        {";VALUE=DATE:20250301", "FREQ=MINUTELY;INTERVAL=700;BYSECOND=5", utcAt("2025-03-01"),
         utcAt("2025-03-08"), 7},
        {";VALUE=DATE:20250301", "FREQ=HOURLY;BYDAY=MO,TH", utcAt("2025-03-01"),
         utcAt("2025-03-15"), 5},
        {";VALUE=DATE:20250301", "FREQ=HOURLY;INTERVAL=36;BYHOUR=0,5", utcAt("2025-03-01"),
         utcAt("2025-03-10"), 9},
        {";VALUE=DATE:20250301", "FREQ=SECONDLY;BYMONTH=3;BYMINUTE=0,1", utcAt("2025-03-01"),
         utcAt("2025-03-03"), 2},
        {";VALUE=DATE:20250301", "FREQ=HOURLY;UNTIL=20250303", utcAt("2025-03-01"),
         utcAt("2025-03-10"), 3},
        {";VALUE=DATE:20250301", "FREQ=MINUTELY;INTERVAL=90;UNTIL=20250303T010000Z",
         utcAt("2025-03-01"), utcAt("2025-03-10"), 3},
        {";VALUE=DATE:20250301", "FREQ=MINUTELY;COUNT=2000", utcAt("2025-03-01"),
         utcAt("2025-03-10"), 2},
        {";VALUE=DATE:20250301", "FREQ=HOURLY;COUNT=60;BYMINUTE=0,30;BYDAY=SA,MO",
         utcAt("2025-03-01"), utcAt("2025-03-10"), 2},
        {";VALUE=DATE:20250301", "FREQ=MINUTELY;COUNT=1000;BYHOUR=0;BYMINUTE=0,30",
         utcAt("2025-03-01"), utcAt("2025-04-10"), 21},
        {";VALUE=DATE:20250301", "FREQ=MINUTELY;INTERVAL=1500;BYMINUTE=0", utcAt("2025-03-01"),
         utcAt("2025-03-05"), 4},
        // Positions a month or year can hold.
        {":20250101T100000Z", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=-1", utcAt("2025-01-01"),
         utcAt("2025-07-01"), 7},
        {":20250101T100000Z", "FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=9,-10", utcAt("2025-01-01"),
         utcAt("2026-01-01"), 9},
        {":20250101T100000Z", "FREQ=YEARLY;BYMONTH=2;BYDAY=MO;BYSETPOS=5", utcAt("2025-01-01"),
         utcAt("2060-01-01"), 2},
        // Weekdays named by a position some months hold, beside one none holds (with the
        // start, a Wednesday).
        {":20250101T100000Z", "FREQ=MONTHLY;BYDAY=5FR", utcAt("2025-01-01"), utcAt("2026-01-01"),
         5},
        {":20250101T100000Z", "FREQ=MONTHLY;BYDAY=6MO,-1FR", utcAt("2025-01-01"),
         utcAt("2026-01-01"), 13},
        // Weekly rules that began years before the asked weeks.
        {":20220103T100000Z", "FREQ=WEEKLY", utcAt("2025-03-01"), utcAt("2025-04-01"), 5},
        {":19900101T070000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR", utcAt("2025-03-01"),
         utcAt("2025-03-15"), 6},
        {":20220103T100000Z", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=SU", utcAt("2025-03-01"),
         utcAt("2025-04-01"), 4},
        {":20220103T100000Z", "FREQ=WEEKLY;INTERVAL=3;BYHOUR=8,18", utcAt("2025-03-01"),
         utcAt("2025-04-01"), 4},
        {";VALUE=DATE:20220105", "FREQ=WEEKLY;BYDAY=WE;UNTIL=20250319", utcAt("2025-03-01"),
         utcAt("2025-04-01"), 3},
        // Monthly and yearly rules that began long before the asked months.
        {";VALUE=DATE:19520314", "FREQ=YEARLY", utcAt("2025-01-01"), utcAt("2027-01-01"), 2},
        {":19960331T010000Z", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", utcAt("2025-01-01"),
         utcAt("2026-01-01"), 1},
        {":20000228T090000Z", "FREQ=YEARLY;INTERVAL=4", utcAt("2024-01-01"), utcAt("2033-01-01"),
         3},
        {":20200114T180000Z", "FREQ=MONTHLY;BYDAY=2TU", utcAt("2025-02-01"), utcAt("2025-06-01"),
         4},
        {":20200115T180000Z", "FREQ=MONTHLY;BYMONTHDAY=31", utcAt("2025-01-01"),
         utcAt("2025-09-01"), 5},
        {":20200110T080000Z", "FREQ=MONTHLY;INTERVAL=5;UNTIL=20260101T000000Z", utcAt("2024-01-01"),
         utcAt("2027-01-01"), 5},
        {":20200131T080000Z", "FREQ=MONTHLY", utcAt("2025-01-01"), utcAt("2025-06-01"), 3},
        // Daily and weekly steps of another calendar, or with SKIP, end at the asked end.
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=DAILY;BYMONTHDAY=1", utcAt("2025-01-01"),
         utcAt("2025-04-01"), 4},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=WEEKLY;BYMONTH=2;BYDAY=MO", utcAt("2025-01-01"),
         utcAt("2025-06-01"), 5},
        {":20250101T100000Z", "RSCALE=GREGORIAN;SKIP=FORWARD;FREQ=DAILY;BYMONTHDAY=31",
         utcAt("2025-01-01"), utcAt("2025-06-01"), 4},
        // Monthly and yearly steps with SKIP, whose months each hold a day.
        {":20250101T100000Z", "RSCALE=GREGORIAN;SKIP=BACKWARD;FREQ=MONTHLY;BYMONTHDAY=31",
         utcAt("2025-01-01"), utcAt("2025-07-01"), 7},
        {":20240229T100000Z", "RSCALE=GREGORIAN;SKIP=FORWARD;FREQ=YEARLY", utcAt("2024-01-01"),
         utcAt("2028-01-01"), 4},
    };
    expectLibicalsStarts(cases);
}

// The rules whose weeks libical counts otherwise than RFC 5545 (BYSETPOS on a daily or weekly rule,
// WKST with INTERVAL or BYWEEKNO, BYMONTHDAY with BYWEEKNO) give RFC 5545's dates, as an
// independent expansion (python-dateutil's rrule) gives them: the dates below are its own.
TEST(IcsRuleExpansion, RulesLibicalMiscountsGiveTheDatesOfRfc5545) {
    const struct {
        const char* start;
        const char* rule;
        const char* from;
        const char* to;
        // UTC starts, as yyyymmddThhmm.
        const char* starts;
    } cases[] = {
        {":20240106T100000Z", "FREQ=WEEKLY;BYDAY=SA,SU;BYSETPOS=1;COUNT=4", "20240101", "20250101",
         "20240106T1000 20240113T1000 20240120T1000 20240127T1000"},
        {":20240103T090000Z", "FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1;COUNT=13", "20240101",
         "20250101",
         "20240103T0900 20240110T0900 20240117T0900 20240124T0900 20240131T0900 20240207T0900 "
         "20240214T0900 20240221T0900 20240228T0900 20240306T0900 20240313T0900 20240320T0900 "
         "20240327T0900"},
        {":19970805T090000Z", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", "19970101",
         "19980101", "19970805T0900 19970810T0900 19970819T0900 19970824T0900"},
        {":19970805T090000Z", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", "19970101",
         "19980101", "19970805T0900 19970817T0900 19970819T0900 19970831T0900"},
        {":20240107T100000Z", "FREQ=WEEKLY;INTERVAL=2;WKST=SU;BYDAY=SU;COUNT=4", "20240101",
         "20250101", "20240107T1000 20240121T1000 20240204T1000 20240218T1000"},
        {":20251228T100000Z", "FREQ=YEARLY;BYWEEKNO=-1;BYDAY=SU;WKST=SU", "20250101", "20300101",
         "20251228T1000 20261227T1000 20271226T1000 20281224T1000 20291223T1000"},
        {":20251228T100000Z", "FREQ=YEARLY;BYWEEKNO=-1;BYDAY=SU;WKST=MO", "20250101", "20300101",
         "20251228T1000 20270103T1000 20280102T1000 20281231T1000 20291230T1000"},
        {":19970512T090000Z", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", "19970101", "20000101",
         "19970512T0900 19980511T0900 19990517T0900"},
        {":20240101T080000Z", "FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO,SU;WKST=SU;COUNT=6", "20240101",
         "20300101",
         "20240101T0800 20241229T0800 20241230T0800 20260104T0800 20260105T0800 20270103T0800"},
        {":20220103T100000Z", "FREQ=WEEKLY;BYMONTH=3;BYDAY=SA,SU;BYSETPOS=-1", "20250220",
         "20250410", "20250302T1000 20250309T1000 20250316T1000 20250323T1000 20250330T1000"},
        {":20220103T100000Z", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=SU", "20250301", "20250401",
         "20250311T1000 20250313T1000 20250325T1000 20250327T1000"},
        {":20240101T090000Z", "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=9,17;BYSETPOS=1,-1;COUNT=6",
         "20240101", "20250101",
         "20240101T0900 20240105T1700 20240108T0900 20240112T1700 20240115T0900 20240119T1700"},
        {":20200105T100000Z", "FREQ=WEEKLY;INTERVAL=3;WKST=SU;BYDAY=SU,WE", "20250301", "20250501",
         "20250309T1000 20250312T1000 20250330T1000 20250402T1000 20250420T1000 20250423T1000"},
        {":20240107T100000Z", "FREQ=WEEKLY;INTERVAL=2;WKST=SA;BYDAY=SU,FR;UNTIL=20240301T000000Z",
         "20240101", "20250101",
         "20240107T1000 20240112T1000 20240121T1000 20240126T1000 20240204T1000 20240209T1000 "
         "20240218T1000 20240223T1000"},
        // Month days of a yearly rule without BYMONTH fall in every month, not DTSTART's alone.
        {":20240105T100000Z", "FREQ=YEARLY;BYMONTHDAY=5,-1;BYDAY=MO,FR;COUNT=6", "20240101",
         "20300101",
         "20240105T1000 20240205T1000 20240405T1000 20240531T1000 20240705T1000 20240805T1000"},
        {":20240101T090000Z", "FREQ=YEARLY;INTERVAL=2;BYMONTHDAY=1,15;BYDAY=SA,SU;BYSETPOS=-1",
         "20250101", "20290101", "20261115T0900 20281015T0900"},
        // Without BYDAY, a listed week gives DTSTART's weekday (dateutil's own gives the whole
        // week: these are its dates with BYDAY=FR and BYDAY=SU).
        {":20240112T100000Z", "FREQ=YEARLY;BYWEEKNO=2,20;COUNT=4", "20240101", "20300101",
         "20240112T1000 20240517T1000 20250110T1000 20250516T1000"},
        {":20241229T080000Z", "FREQ=YEARLY;BYWEEKNO=1;WKST=SU", "20240101", "20290101",
         "20241229T0800 20260104T0800 20270103T0800 20280102T0800 20281231T0800"},
        // Month days limit the days of the listed weeks, whatever their weekday, and BYDAY,
        // BYMONTH and BYSETPOS limit them further.
        {":20240515T090000Z", "FREQ=YEARLY;BYWEEKNO=20;BYMONTHDAY=10,15,20", "20240101", "20300101",
         "20240515T0900 20250515T0900 20260515T0900 20270520T0900 20280515T0900 20280520T0900 "
         "20290515T0900 20290520T0900"},
        {":20241231T080000Z", "FREQ=YEARLY;BYWEEKNO=1,-1;BYMONTHDAY=1,-1;WKST=SU", "20240101",
         "20290101",
         "20241231T0800 20250101T0800 20251231T0800 20260101T0800 20261231T0800 20270101T0800 "
         "20271231T0800 20280101T0800 20281231T0800"},
        {":20240603T090000Z",
         "FREQ=YEARLY;BYWEEKNO=23;BYMONTHDAY=1,2,3,4,5,6,7;BYDAY=MO,TU;COUNT=6", "20240101",
         "20400101",
         "20240603T0900 20240604T0900 20250602T0900 20250603T0900 20260601T0900 20260602T0900"},
        {":20240229T090000Z", "FREQ=YEARLY;BYWEEKNO=9;BYMONTHDAY=29;BYMONTH=2", "20240101",
         "20450101",
         "20240229T0900 20280229T0900 20320229T0900 20360229T0900 20400229T0900 20440229T0900"},
        {":20240315T090000Z", "FREQ=YEARLY;BYWEEKNO=10,11;BYMONTHDAY=-1,15;BYSETPOS=-1;COUNT=4",
         "20240101", "20600101", "20240315T0900 20250315T0900 20260315T0900 20270315T0900"},
        // BYSETPOS picks among a daily rule's times of each day its month days and weekdays
        // leave.
        {":20240101T170000Z", "FREQ=DAILY;BYHOUR=9,17;BYSETPOS=-1;COUNT=3", "20240101", "20250101",
         "20240101T1700 20240102T1700 20240103T1700"},
        {":20240101T100000Z", "FREQ=DAILY;INTERVAL=2;BYDAY=MO,WE,FR;BYSETPOS=1;COUNT=4", "20240101",
         "20250101", "20240101T1000 20240103T1000 20240105T1000 20240115T1000"},
        {":20240115T200000Z", "FREQ=DAILY;BYMONTHDAY=-1,15;BYHOUR=8,20;BYSETPOS=2", "20240101",
         "20240301", "20240115T2000 20240131T2000 20240215T2000 20240229T2000"},
    };
    auto day = [](const std::string& text) {
        return utcAt(
            (text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2)).c_str());
    };
    for (const auto& each : cases) {
        auto listing = listed(eventFile(each.start, each.rule), day(each.from), day(each.to));
        std::string starts;
        for (auto instant : listing.starts) {
            char text[32];
            std::time_t seconds = secondsOf(instant);
            std::strftime(text, sizeof text, "%Y%m%dT%H%M", std::gmtime(&seconds));
            starts += (starts.empty() ? "" : " ") + std::string(text);
        }
        EXPECT_EQ(starts, each.starts) << each.rule;
        EXPECT_FALSE(listing.spent) << each.rule;
    }
}

// Past 2182 a rule is handed to libical whole 400-year cycles earlier: up to libical's
// last year, 2582, it still gives libical's own starts, across the year where the move
// begins as well.
TEST(IcsRuleExpansion, RulesWalkedCyclesEarlierGiveLibicalsStartsUpToItsLastYear) {
    auto on = [](int year, int month, int day, int hour = 0) {
        return utc.instant(CalendarDate::unchecked(year, month, day), hour, 0, 0);
    };
    const std::vector<LibicalCase> cases = {
        {":20240101T100000Z", "FREQ=DAILY;INTERVAL=3;BYDAY=MO,TU", on(2500, 3, 1), on(2500, 4, 1),
         4},
        {":21821230T000000Z", "FREQ=HOURLY;INTERVAL=5", on(2182, 12, 31), on(2183, 1, 2), 10},
        {":21821231T000700Z", "FREQ=MINUTELY;INTERVAL=13", on(2182, 12, 31, 23), on(2183, 1, 1, 2),
         14},
        {";VALUE=DATE:22991201", "FREQ=HOURLY;BYDAY=MO,TH", on(2300, 3, 1), on(2300, 3, 15), 4},
        {":20220103T100000Z", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;WKST=SU", on(2581, 3, 1),
         on(2581, 4, 1), 4},
        {":20200114T180000Z", "FREQ=MONTHLY;BYDAY=2TU", on(2580, 2, 1), on(2580, 6, 1), 4},
        {":20000228T090000Z", "FREQ=YEARLY;INTERVAL=4", on(2396, 1, 1), on(2409, 1, 1), 4},
        {":21000101T100000Z", "FREQ=DAILY", on(2582, 12, 20), on(2583, 1, 1), 12},
        // Counted, so walked from a DTSTART past 2182.
        {":23000101T100000Z", "FREQ=MONTHLY;COUNT=30;BYDAY=MO;BYSETPOS=-1", on(2300, 1, 1),
         on(2305, 1, 1), 31},
        {":22000101T100000Z", "FREQ=DAILY;COUNT=400;BYDAY=SU", on(2200, 1, 1), on(2210, 1, 1), 401},
    };
    expectLibicalsStarts(cases);
}

// libical walks these months and years of other calendars in bounded time: each month
// or year, or one every few, holds a day of the rule. Rules of one month or year a step
// are walked from shortly before the asked time, others from DTSTART.
TEST(IcsRuleExpansion, MonthlyAndYearlyRulesOfOtherCalendarsGiveLibicalsStarts) {
    const std::vector<LibicalCase> cases = {
        // From the Chinese New Year of 2025: 17 February 2026 and 7 February 2027.
        {":20250129T100000Z", "RSCALE=CHINESE;FREQ=YEARLY", utcAt("2025-01-01"),
         utcAt("2028-01-01"), 3},
        {";VALUE=DATE:20000205", "RSCALE=CHINESE;FREQ=YEARLY", utcAt("2030-01-01"),
         utcAt("2033-01-01"), 3},
        {":20000105T080000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=15", utcAt("2031-01-01"),
         utcAt("2031-07-01"), 6},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYDAY=-1SU", utcAt("2025-01-01"),
         utcAt("2025-07-01"), 7},
        {":20251223T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=12;BYDAY=2TU",
         utcAt("2026-01-01"), utcAt("2027-01-01"), 2},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=6;BYMONTHDAY=30",
         utcAt("2025-01-01"), utcAt("2040-01-01"), 9},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;INTERVAL=2;COUNT=10",
         utcAt("2025-01-01"), utcAt("2027-01-01"), 11},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;UNTIL=20280101T000000Z",
         utcAt("2025-01-01"), utcAt("2035-01-01"), 4},
        // The leap sixth month, in the years that have one, else the month after it.
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;SKIP=FORWARD;BYMONTH=6L",
         utcAt("2025-01-01"), utcAt("2030-01-01"), 6},
        // Leap months, only in the years that hold them: 1 August 2025 falls in the leap
        // sixth month of the Chinese calendar and of Dangi, which comes again in 2036 and
        // 2055; the first leap month comes in 2148. libical reads SKIP in monthly rules
        // as OMIT.
        {":20250801T100000Z", "RSCALE=CHINESE;FREQ=YEARLY", utcAt("2025-01-01"),
         utcAt("2060-01-01"), 3},
        {":20250801T100000Z", "RSCALE=CHINESE;FREQ=YEARLY", utcAt("2054-01-01"),
         utcAt("2056-01-01"), 1},
        {":20250801T100000Z", "RSCALE=DANGI;FREQ=YEARLY", utcAt("2030-01-01"), utcAt("2060-01-01"),
         2},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=6L", utcAt("2025-01-01"),
         utcAt("2060-01-01"), 4},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=6L;BYMONTHDAY=30",
         utcAt("2025-01-01"), utcAt("2060-01-01"), 3},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=1L", utcAt("2140-01-01"),
         utcAt("2150-01-01"), 1},
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;SKIP=FORWARD;BYMONTH=6L",
         utcAt("2030-01-01"), utcAt("2040-01-01"), 1},
        // From 1 Adar II 5784; Purim Katan, in leap years only; a month's first day in
        // Adar I and Adar; the 30th of Heshvan, in the years it has one.
        {":20240311T100000Z", "RSCALE=HEBREW;FREQ=YEARLY", utcAt("2024-01-01"), utcAt("2030-01-01"),
         6},
        {":20100101T100000Z", "RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=5L;BYMONTHDAY=14",
         utcAt("2025-01-01"), utcAt("2036-01-01"), 4},
        {":20250101T100000Z", "RSCALE=HEBREW;FREQ=MONTHLY;BYMONTH=5L,6;BYMONTHDAY=1",
         utcAt("2025-01-01"), utcAt("2028-01-01"), 5},
        {":20250101T100000Z", "RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
         utcAt("2025-01-01"), utcAt("2035-01-01"), 6},
        {":20050101T100000Z", "RSCALE=HEBREW;FREQ=MONTHLY;BYDAY=2FR", utcAt("2025-01-01"),
         utcAt("2025-07-01"), 6},
        {":20250101T100000Z", "RSCALE=ISLAMIC-CIVIL;FREQ=MONTHLY", utcAt("2025-01-01"),
         utcAt("2026-01-01"), 13},
    };
    expectLibicalsStarts(cases);
    auto chinese = listed(eventFile(":20250129T100000Z", "RSCALE=CHINESE;FREQ=YEARLY"),
                          utcAt("2026-01-01"), utcAt("2028-01-01"))
                       .starts;
    EXPECT_EQ(chinese, (std::vector{utcAt("2026-02-17", 10), utcAt("2027-02-07", 10)}));
}

TEST(IcsRuleExpansion, MonthsOfAnotherCalendarWalkedFromTheirStartStopAtTheBudget) {
    // Every other month from 1900: too many months to reach 2100 with the reading's steps.
    auto text = eventFile(":19000101T100000Z", "RSCALE=HEBREW;FREQ=MONTHLY;INTERVAL=2");
    auto far = listed(text, utcAt("2100-01-01"), utcAt("2100-03-01"));
    EXPECT_TRUE(far.starts.empty());
    EXPECT_TRUE(far.spent);
    // Every month, walked from shortly before the asked time, reaches it.
    auto monthly = eventFile(":19000101T100000Z", "RSCALE=HEBREW;FREQ=MONTHLY");
    auto near = listed(monthly, utcAt("2100-01-01"), utcAt("2100-03-01"));
    EXPECT_EQ(near.starts.size(), 2u);
    EXPECT_FALSE(near.spent);
}

// libical's call for a monthly rule asking for a leap month searches on past UNTIL to the
// next month holding one: the walk pays for those months, so that the twelfth leap month,
// which next comes in 2501 (a quarter of a second of libical's time), spends the steps.
TEST(IcsRuleExpansion, MonthlyLeapMonthRulesPayForTheMonthsLibicalSearchesPastTheAskedEnd) {
    auto sixth = listed(eventFile(":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=6L"),
                        utcAt("2030-01-01"), utcAt("2030-02-01"));
    EXPECT_TRUE(sixth.starts.empty());
    EXPECT_FALSE(sixth.spent);
    auto twelfth = listed(eventFile(":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=12L"),
                          utcAt("2030-01-01"), utcAt("2030-02-01"));
    EXPECT_TRUE(twelfth.starts.empty());
    EXPECT_TRUE(twelfth.spent);
    // Its months, walked with the steps they cost, are libical's.
    auto text = eventFile(":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=12L");
    auto file = IcsFile::parse(text, utc);
    IcsRuleSteps plenty(2000000);
    bool cut = false;
    std::vector<Instant> starts;
    for (auto& occurrence :
         file.event(std::nullopt)
             ->occurrences(utcAt("2026-01-01"),
                           utc.instant(CalendarDate::unchecked(2502, 1, 1), 0, 0, 0), plenty, cut))
        starts.push_back(*occurrence.start);
    EXPECT_EQ(starts, plainStarts(":20250101T100000Z", "RSCALE=CHINESE;FREQ=MONTHLY;BYMONTH=12L",
                                  utcAt("2026-01-01"),
                                  utc.instant(CalendarDate::unchecked(2502, 1, 1), 0, 0, 0), utc));
    EXPECT_EQ(starts.size(), 1u);
}

TEST(IcsRuleExpansion, TheCallersStepsBoundEveryRuleFollowedWithThemAndTellWhatTheyTook) {
    auto file = IcsFile::parse(eventFile(":20250301T000000Z", "FREQ=MINUTELY"), utc);
    auto* event = file.event(std::nullopt);
    ASSERT_NE(event, nullptr);
    auto hour = [&](IcsRuleSteps& steps) {
        bool cut = false;
        return event->occurrences(utcAt("2025-03-02", 9), utcAt("2025-03-02", 10), steps, cut);
    };
    IcsRuleSteps plenty;
    EXPECT_EQ(hour(plenty).size(), 60u);
    EXPECT_FALSE(plenty.spent());
    EXPECT_GE(plenty.taken(), 60);
    // Steps shared by two answers: the second gets what the first left.
    IcsRuleSteps shared(plenty.taken() + plenty.taken() / 2);
    EXPECT_EQ(hour(shared).size(), 60u);
    EXPECT_LT(hour(shared).size(), 60u);
    EXPECT_TRUE(shared.spent());
    EXPECT_EQ(shared.taken(), plenty.taken() + plenty.taken() / 2);
}

TEST(IcsRuleExpansion, WallTimesOfAZoneRepeatAcrossItsClockChangesAsLibicalGivesThem) {
    struct Case {
        const char* start;
        const char* rule;
    };
    // Paris skips 02:00 ... 03:00 on 30 March 2025 and repeats 02:00 ... 03:00 on
    // 26 October 2025.
    const std::vector<Case> cases = {
        {";TZID=Europe/Paris:20250301T013000", "FREQ=HOURLY;INTERVAL=2"},
        {";TZID=Europe/Paris:20250301T013000", "FREQ=MINUTELY;INTERVAL=25;BYHOUR=1,2,3"},
        {":20250301T013000", "FREQ=HOURLY;BYMONTH=3,10;BYDAY=SU"},
        {";TZID=Europe/Paris:20200105T023000", "FREQ=WEEKLY;BYDAY=SA,SU"},
        {";TZID=Europe/Paris:20000326T023000", "FREQ=YEARLY;BYMONTH=3,10;BYDAY=-1SU"},
        {";TZID=Europe/Paris:20000326T023000", "FREQ=MONTHLY;BYDAY=-1SU"},
    };
    const std::vector<std::pair<Instant, Instant>> windows = {
        {utcAt("2025-03-29", 22), utcAt("2025-03-30", 6)},
        {utcAt("2025-10-25", 22), utcAt("2025-10-26", 6)},
    };
    for (auto& each : cases) {
        for (auto& [from, to] : windows) {
            auto listing = listed(eventFile(each.start, each.rule), from, to, paris);
            EXPECT_EQ(listing.starts, plainStarts(each.start, each.rule, from, to, paris))
                << each.start << " " << each.rule;
            EXPECT_FALSE(listing.starts.empty()) << each.rule;
        }
    }
}

// Each of these made libical look at every second (minute, hour) from the start to a
// day that comes once a year, or never: seconds to minutes to list a day, or no end.
TEST(IcsRuleExpansion, RulesThatRarelyOrNeverMatchListAnyDayWithinTheBudget) {
    struct Case {
        const char* start;
        const char* rule;
        Instant from;
        Instant to;
        std::size_t count;
        bool cut;
    };
    auto cap = IcsEvent::occurrenceCap;
    const std::vector<Case> cases = {
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=3;BYMONTHDAY=2", utcAt("2025-03-02"),
         utcAt("2025-03-03"), cap, true},
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=3;BYMONTHDAY=2", utcAt("2025-03-03"),
         utcAt("2025-03-04"), 0, false},
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=3;BYMONTHDAY=2", utcAt("2025-03-03"),
         utcAt("2026-03-03"), cap, true},
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=31", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=30", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=4", utcAt("2025-04-01"), utcAt("2025-04-02"),
         cap, true},
        {":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=4", utcAt("2025-03-31"), utcAt("2025-04-01"),
         0, false},
        {":20250301T000000Z", "FREQ=SECONDLY;COUNT=5;BYMONTH=2;BYMONTHDAY=30", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=SECONDLY;BYHOUR=9;BYMINUTE=0", utcAt("2025-03-05"),
         utcAt("2025-03-06"), 60, false},
        // libical finds no negative day in a rule of a day or shorter.
        {":20250301T000000Z", "FREQ=HOURLY;BYMONTHDAY=-1", utcAt("2025-03-31"), utcAt("2025-04-01"),
         0, false},
        {":19000101T000000Z", "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        {":20250301T000000Z", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", utcAt("2025-03-02"),
         utcAt("2025-03-03"), 0, false},
        // From a date, libical gives these dates after looking at every second (every
        // minute, hour) before them, or none after looking up to its last year.
        {";VALUE=DATE:20250101", "FREQ=SECONDLY;BYMONTH=12", utcAt("2025-12-01"),
         utcAt("2026-01-01"), 31, false},
        {";VALUE=DATE:20250101", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=29", utcAt("2025-03-01"),
         utcAt("2029-01-01"), 1, false},
        {";VALUE=DATE:20250101", "FREQ=MINUTELY;BYMINUTE=30", utcAt("2025-01-02"),
         utcAt("2025-02-01"), 0, false},
        {";VALUE=DATE:20250101", "FREQ=HOURLY;BYHOUR=5;COUNT=3", utcAt("2025-01-02"),
         utcAt("2025-02-01"), 0, false},
    };
    for (auto& each : cases) {
        auto listing = listed(eventFile(each.start, each.rule), each.from, each.to);
        EXPECT_EQ(listing.starts.size(), each.count) << each.rule;
        EXPECT_EQ(listing.cut, each.cut) << each.rule;
        EXPECT_FALSE(listing.spent) << each.rule;
    }
    // The event's first occurrence and each one asked for come as quickly.
    auto file = IcsFile::parse(
        eventFile(":20250301T000000Z", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"), utc);
    IcsRuleSteps steps;
    EXPECT_EQ(file.event(std::nullopt)->first(steps)->start, utcAt("2025-03-01"));
    EXPECT_FALSE(file.event(std::nullopt)->occurrence(utcAt("2026-03-02", 10), steps).has_value());
    EXPECT_FALSE(steps.spent());
}

// Looking for a day a rule admits, and passing the days it leaves out, is work too.
TEST(IcsRuleExpansion, TheDaysAWalkLooksAtAreTakenFromTheSteps) {
    // No day in 57 years of the search: more than a thousand looked at.
    auto never =
        IcsFile::parse(eventFile(":20250301T000000Z", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"), utc);
    IcsRuleSteps few(1000);
    bool cut = false;
    auto listed =
        never.event(std::nullopt)->occurrences(utcAt("2025-03-02"), utcAt("2025-03-03"), few, cut);
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(few.spent());
    // The last day of February is admitted, but libical gives no negative day in an
    // hourly rule: the first start is looked for up to libical's last year, whose days
    // are more than the budget.
    auto lastOfFebruary =
        IcsFile::parse(eventFile(":20250301T000000Z", "FREQ=HOURLY;BYMONTH=2;BYMONTHDAY=-1"), utc);
    IcsRuleSteps steps;
    EXPECT_EQ(lastOfFebruary.event(std::nullopt)->first(steps)->start, utcAt("2025-03-01"));
    EXPECT_TRUE(steps.spent());
}

// Each of these kept one call of libical's iterator (or its making) busy for seconds to
// minutes, or for ever, with UNTIL or COUNT as without.
TEST(IcsRuleExpansion, RulesLibicalCannotFollowInBoundedTimeAreRefusedWithoutAskingIt) {
    struct Case {
        const char* rule;
        const char* why;
        const char* start = ":20250101T100000Z";
    };
    const std::vector<Case> cases = {
        {"RSCALE=CHINESE;FREQ=MINUTELY;BYMONTHDAY=30;BYMONTH=2",
         "its steps under a day, in another calendar (RSCALE), cannot be walked in bounded time"},
        {"RSCALE=GREGORIAN;SKIP=FORWARD;FREQ=HOURLY;BYMONTHDAY=31",
         "its steps under a day, with days moved by SKIP, cannot be walked in bounded time"},
        // Months and years of another calendar, or with SKIP, that none may ever hold a
        // day of: libical looks at one after another for ever.
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYDAY=6MO", "no month holds the weekdays its BYDAY asks for"},
        {"RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=1;BYDAY=6TH;COUNT=2",
         "no year holds the weekdays its BYDAY asks for"},
        {"RSCALE=ETHIOPIC;FREQ=MONTHLY;BYMONTH=13;BYDAY=2TU",
         "no month holds the weekdays its BYDAY asks for"},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYDAY=MO;BYSETPOS=9",
         "no month holds the positions its BYSETPOS asks for"},
        {"RSCALE=GREGORIAN;SKIP=BACKWARD;FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=11",
         "no month holds the positions its BYSETPOS asks for"},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=1,15;BYSETPOS=3",
         "no year holds the positions its BYSETPOS asks for"},
        // libical searched this one for minutes, then overran its stack.
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=-17;BYDAY=TU;BYSETPOS=2",
         "no year holds the positions its BYSETPOS asks for", ":19930528T100000Z"},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=-1,-30;BYDAY=TU;BYSETPOS=2",
         "the positions its BYSETPOS asks for may never be held"},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=1,12;BYDAY=5SA;BYSETPOS=2",
         "the positions its BYSETPOS asks for may never be held"},
        {"RSCALE=GREGORIAN;SKIP=BACKWARD;FREQ=MONTHLY;BYMONTHDAY=-1,-30;BYSETPOS=-1",
         "the positions its BYSETPOS asks for may miss the days SKIP moves"},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=1;BYDAY=5MO;UNTIL=20260101T000000Z",
         "its BYDAY positions may never fall on the days it asks for"},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=12;BYDAY=2TU;SKIP=FORWARD",
         "its BYDAY positions may never fall on the days it asks for", ":20251223T100000Z"},
        {"RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=30",
         "none of its months holds the days it asks for"},
        {"RSCALE=HEBREW;FREQ=MONTHLY;BYMONTH=4,10;BYMONTHDAY=30",
         "none of its months holds the days it asks for"},
        {"RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=31,-31",
         "none of its months holds the days it asks for"},
        {"RSCALE=ISLAMIC-CIVIL;FREQ=YEARLY;BYMONTHDAY=30",
         "none of its months holds the days it asks for", ":20250131T100000Z"},
        // And the twelfth leap month of the Chinese calendar and Dangi in a yearly rule:
        // libical searched for it for over a minute, UNTIL notwithstanding.
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=12L",
         "libical's search for a year holding its twelfth leap month ran past a minute in one "
         "call"},
        {"RSCALE=DANGI;FREQ=YEARLY;BYMONTH=11L,12L;UNTIL=20300101T000000Z",
         "libical's search for a year holding its twelfth leap month ran past a minute in one "
         "call"},
        // 22 January 2501 falls in the twelfth month of the Chinese calendar, a leap month.
        {"RSCALE=CHINESE;FREQ=YEARLY",
         "libical's search for a year holding its twelfth leap month ran past a minute in one "
         "call",
         ":25010122T100000Z"},
        // Leap months their calendar never has: no year holds them.
        {"RSCALE=ISLAMIC-CIVIL;FREQ=MONTHLY;BYMONTH=9L;UNTIL=20300101T000000Z",
         "no year of its calendar holds the leap months it asks for"},
        {"RSCALE=HEBREW;FREQ=MONTHLY;BYMONTH=6L;BYMONTHDAY=-1;BYDAY=TU",
         "no year of its calendar holds the leap months it asks for"},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYWEEKNO=20;BYMONTH=3;BYDAY=1MO,-1FR",
         "the weeks its BYWEEKNO asks for may never hold the days it asks for"},
        {"RSCALE=DANGI;FREQ=YEARLY;BYWEEKNO=20;BYDAY=-1TU",
         "the weeks its BYWEEKNO asks for may never hold the days it asks for"},
        {"FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6;COUNT=3",
         "no month holds the positions its BYSETPOS asks for"},
        {"FREQ=MONTHLY;BYDAY=MO;BYSETPOS=-6,7",
         "no month holds the positions its BYSETPOS asks for"},
        {"FREQ=MONTHLY;BYMONTHDAY=1,2;BYDAY=MO;BYSETPOS=3",
         "no month holds the positions its BYSETPOS asks for"},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=1;BYDAY=MO;BYSETPOS=2",
         "no year holds the positions its BYSETPOS asks for"},
        {"FREQ=YEARLY;BYDAY=-1MO;BYSETPOS=2", "no year holds the positions its BYSETPOS asks for"},
        {"FREQ=DAILY;BYHOUR=9,17;BYSETPOS=3,-3",
         "no day holds the positions its BYSETPOS asks for"},
        {"FREQ=MONTHLY;BYDAY=6MO;COUNT=3", "no month holds the weekdays its BYDAY asks for"},
        {"FREQ=MONTHLY;BYDAY=-6TU,7WE", "no month holds the weekdays its BYDAY asks for"},
        {"FREQ=YEARLY;BYMONTH=2;BYDAY=6MO", "no year holds the weekdays its BYDAY asks for"},
    };
    for (auto& each : cases) {
        auto file = IcsFile::parse(eventFile(each.start, each.rule), utc);
        ASSERT_EQ(file.cautions().size(), 1u) << each.rule;
        auto& caution = file.cautions()[0];
        EXPECT_EQ(caution.rfind("skips the repeating rule ", 0), 0u) << caution;
        EXPECT_NE(caution.find(std::string(" of rule, ") + each.why), std::string::npos) << caution;
        // Only DTSTART is left, and no step is taken.
        IcsRuleSteps steps;
        bool cut = false;
        auto* event = file.event(std::nullopt);
        auto dtstart = *event->first(steps)->start;
        EXPECT_TRUE(
            event->occurrences(dtstart + std::chrono::seconds{1}, utcAt("2035-01-01"), steps, cut)
                .empty())
            << each.rule;
        EXPECT_EQ(steps.taken(), 0) << each.rule;
    }
}

TEST(IcsRuleExpansion, ADailyRuleOfAnotherCalendarThatNeverMatchesStopsAtTheBudget) {
    // libical never matches a weekday with a position in a daily rule.
    auto file =
        IcsFile::parse(eventFile(":20250101T100000Z", "RSCALE=CHINESE;FREQ=DAILY;BYDAY=1MO"), utc);
    EXPECT_TRUE(file.cautions().empty());
    IcsRuleSteps steps;
    EXPECT_EQ(file.event(std::nullopt)->first(steps)->start, utcAt("2025-01-01", 10));
    EXPECT_TRUE(steps.spent());
}

TEST(IcsRuleExpansion, ACountedRuleTooLongToFollowStopsAtTheBudget) {
    // COUNT is counted from DTSTART: a start every second from ten months back takes
    // more steps than the reading has before it reaches the window.
    auto text = eventFile(":20240505T080000Z", "FREQ=SECONDLY;COUNT=100000000");
    auto listing = listed(text, utcAt("2025-03-02"), utcAt("2025-03-03"));
    EXPECT_TRUE(listing.starts.empty());
    EXPECT_TRUE(listing.spent);
    // From near the window the same rule reaches it.
    auto near = eventFile(":20250301T235000Z", "FREQ=SECONDLY;COUNT=100000000");
    listing = listed(near, utcAt("2025-03-02"), utcAt("2025-03-03"));
    EXPECT_EQ(listing.starts.size(), IcsEvent::occurrenceCap);
    EXPECT_FALSE(listing.spent);
}

TEST(IcsRuleExpansion, EndingACountedRuleCountsTheStartsBeforeTheEnd) {
    auto file = IcsFile::parse(
        eventFile(":20250301T000000Z", "FREQ=HOURLY;COUNT=30;BYMONTH=3;BYMONTHDAY=2"), utc, true);
    auto event = *file.event(std::nullopt);
    event.endBefore(utcAt("2026-03-02", 2));
    EXPECT_NE(event.text().find("COUNT=26"), std::string::npos) << event.text();
    bool cut = false;
    IcsRuleSteps steps;
    EXPECT_EQ(event.occurrences(utcAt("2026-03-01"), utcAt("2026-03-03"), steps, cut).size(), 2u);
}

// A rule whose starts cannot be counted as libical counts them ends at UNTIL instead,
// which keeps the same ones.
TEST(IcsRuleExpansion, EndingARuleWhoseStartsCannotBeCountedEndsItAtUntil) {
    struct Case {
        const char* start;
        const char* rule;
        Instant before;
        const char* until;
        std::size_t left; // starts in 2025
    };
    const std::vector<Case> cases = {
        // Too many to count.
        {":20240505T080000Z", "FREQ=SECONDLY;COUNT=100000000", utcAt("2025-01-01", 0, 10),
         "UNTIL=20250101T000959Z", 600},
        // libical counts every hour of these days.
        {";VALUE=DATE:20250301", "FREQ=HOURLY;COUNT=72", utcAt("2025-03-03"), "UNTIL=20250302", 2},
        // Not followed.
        {":20250101T100000Z", "RSCALE=CHINESE;FREQ=YEARLY;COUNT=5;BYMONTH=12L", utcAt("2025-06-01"),
         "RSCALE=CHINESE;FREQ=YEARLY;UNTIL=20250531T235959Z", 1},
    };
    for (auto& each : cases) {
        auto file = IcsFile::parse(eventFile(each.start, each.rule), utc, true);
        auto ended = *file.event(std::nullopt);
        ended.endBefore(each.before);
        EXPECT_NE(ended.text().find(each.until), std::string::npos) << ended.text();
        EXPECT_EQ(ended.text().find("COUNT="), std::string::npos) << ended.text();
        bool cut = false;
        IcsRuleSteps steps;
        EXPECT_EQ(ended.occurrences(utcAt("2025-01-01"), utcAt("2026-01-01"), steps, cut).size(),
                  each.left)
            << each.rule;
    }
}

} // namespace
} // namespace norvalle
