/*
 * Checks how DayBridge turns days and clock times in a zone into moments and back, mostly against
 * moments written out in UTC. The hard cases are the clock changes: a time the clock skips, a time
 * it shows twice, and days of 23 or 25 hours. Round trips through noon cover a run of days in
 * several zones, and others cover dates long before 1970. The last tests settle what happens with
 * a zone name that is not known.
 */
#include "app/clock/DayBridge.hpp"

#include "tests/support/ParisClockChanges.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Seconds since 1970 of a UTC time.
Instant utc(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
            std::int64_t minute, std::int64_t second = 0) {
    // The day number counts from 1970-01-01, so plain arithmetic gives the moment and no zone
    // rules enter the expected values.
    const std::int64_t days = CalendarDate::fromComponents(year, month, day).dayNumber;
    return instantFromSeconds(days * 86400 + hour * 3600 + minute * 60 + second);
}

TEST(DayBridge, ReadsASkippedTimeForwardAndARepeatedTimeAsTheFirst) {
    const DayBridge paris("Europe/Paris");
    const WallTime half = *WallTime::read("02:30");
    // 2024-03-31: 02:00 ... 02:59 does not exist; 03:00 is +02:00, 01:00 UTC.
    EXPECT_EQ(paris.moment(half, paris.noon(CalendarDate::parse("2024-03-31"))),
              utc(2024, 3, 31, 1, 0));
    // 2024-10-27: 02:30 comes twice; the first is +02:00, 00:30 UTC.
    EXPECT_EQ(paris.moment(half, paris.noon(CalendarDate::parse("2024-10-27"))),
              utc(2024, 10, 27, 0, 30));
    // An ordinary day: the time comes back.
    const Instant morning = paris.moment(*WallTime::read("09:30"), utc(2024, 6, 1, 18, 0));
    // The moment passed with the time only names the day: 18:00 UTC is 20:00 in Paris on 1 June,
    // and that hour is dropped. 09:30 at +02:00 is 07:30 UTC.
    EXPECT_EQ(morning, utc(2024, 6, 1, 7, 30));
    EXPECT_EQ(paris.wallTime(morning), WallTime{570});
}

TEST(DayBridge, LeavesTheDayAsItIsForATimeOutsideTheDay) {
    const DayBridge paris("Europe/Paris");
    const Instant day = utc(2024, 6, 1, 10, 0);
    // Minutes of a day run from 0 to 1439, so 1440 and -1 are the nearest values outside. The
    // moment comes back unchanged instead of rolling into the next or previous day.
    EXPECT_EQ(paris.moment(WallTime{1440}, day), day);
    EXPECT_EQ(paris.moment(WallTime{-1}, day), day);
}

TEST(DayBridge, TakesTheClocksHourAndMinuteDroppingSeconds) {
    const DayBridge newYork("America/New_York");
    // 23:59:59 on 2024-01-15 in New York is 04:59:59 UTC the next day.
    EXPECT_EQ(newYork.wallTime(utc(2024, 1, 16, 4, 59, 59)), WallTime{1439});
    EXPECT_EQ(newYork.day(utc(2024, 1, 16, 4, 59, 59)), CalendarDate::parse("2024-01-15"));
    // One second later both the minute and the day turn over. Rounding 23:59:59 up would have
    // given 1440, which is no minute of a day.
    EXPECT_EQ(newYork.wallTime(utc(2024, 1, 16, 5, 0, 0)), WallTime{0});
    EXPECT_EQ(newYork.day(utc(2024, 1, 16, 5, 0, 0)), CalendarDate::parse("2024-01-16"));
    EXPECT_EQ(newYork.wallTime(utc(2024, 1, 16, 13, 59, 59)), WallTime{539});
}

// The zones range from UTC-11 to UTC+14, and Lord Howe moves its clocks by half an hour. The days
// take in the whole leap year 2024 and both its ends.
TEST(DayBridge, BringsEveryDayBackFromItsNoonInEveryZone) {
    for (const char* zone : {"Europe/Paris", "America/Sao_Paulo", "Pacific/Kiritimati",
                             "Pacific/Pago_Pago", "Australia/Lord_Howe", "UTC"}) {
        const DayBridge bridge(zone);
        for (std::int64_t number = CalendarDate::parse("2023-12-25").dayNumber;
             number <= CalendarDate::parse("2025-01-05").dayNumber; ++number) {
            const CalendarDate day{number};
            ASSERT_EQ(bridge.day(bridge.noon(day)), day) << zone << " " << day.description();
            ASSERT_EQ(bridge.wallTime(bridge.noon(day)), WallTime{720}) << zone;
        }
    }
    const DayBridge paris("Europe/Paris");
    // Noon is read off the clock, not counted as 12 hours from midnight: on this 23 hour day that
    // count would end at 13:00, 11:00 UTC.
    EXPECT_EQ(paris.noon(CalendarDate::parse("2024-03-31")), utc(2024, 3, 31, 10, 0));
}

// 10 October 1582 is among the days dropped in the historic change from the Julian calendar, so a
// calendar that switches there could not hold it. Here days simply run on, and noon is 43200
// seconds into each.
TEST(DayBridge, CountsDaysOnTheProlepticGregorianCalendar) {
    const DayBridge utcBridge("UTC");
    for (const CalendarDate day :
         {CalendarDate::fromComponents(1500, 3, 1), CalendarDate::fromComponents(1582, 10, 10),
          CalendarDate::fromComponents(-44, 3, 15)}) {
        EXPECT_EQ(utcBridge.noon(day), instantFromSeconds(day.dayNumber * 86400 + 43200))
            << day.description();
        EXPECT_EQ(utcBridge.day(utcBridge.noon(day)), day) << day.description();
    }
}

TEST(DayBridge, ReadsClockTimesToTheSecondAndRunsFieldsPastTheirRangeOn) {
    const DayBridge paris("Europe/Paris");
    const struct {
        const char* label;
        const char* day;
        std::int64_t hour, minute, second;
        Instant moment;
        Instant asWritten; // as a calendar file means it: a skipped time an hour on
    } cases[] = {
        {"an ordinary morning", "2024-06-01", 9, 30, 15, utc(2024, 6, 1, 7, 30, 15),
         utc(2024, 6, 1, 7, 30, 15)},
        {"skipped: the first moment after the gap", "2024-03-31", 2, 30, 15, utc(2024, 3, 31, 1, 0),
         utc(2024, 3, 31, 1, 30, 15)},
        {"repeated: the first of the two", "2024-10-27", 2, 30, 0, utc(2024, 10, 27, 0, 30),
         utc(2024, 10, 27, 0, 30)},
        {"25:00 is 01:00 of the next day", "2024-06-01", 25, 0, 0, utc(2024, 6, 1, 23, 0),
         utc(2024, 6, 1, 23, 0)},
        {"90 minutes past 10:00", "2024-06-01", 10, 90, 0, utc(2024, 6, 1, 9, 30),
         utc(2024, 6, 1, 9, 30)},
    };
    for (const auto& c : cases) {
        const CalendarDate day = CalendarDate::parse(c.day);
        // The two readings part only in the skipped row. For 02:30:15 instant() stops at the end
        // of the gap, 03:00 or 01:00 UTC, while instantAsWritten() keeps the minutes and seconds
        // and gives 03:30:15, or 01:30:15 UTC.
        EXPECT_EQ(paris.instant(day, c.hour, c.minute, c.second), c.moment) << c.label;
        EXPECT_EQ(paris.instantAsWritten(day, c.hour, c.minute, c.second), c.asWritten) << c.label;
    }
    const CalendarDate june = CalendarDate::parse("2024-06-01");
    EXPECT_EQ(paris.instant(LocalDateTime{june, 570}), utc(2024, 6, 1, 7, 30));
    const DayBridge::Reading reading = paris.read(utc(2024, 6, 1, 7, 30, 15));
    EXPECT_EQ(reading.day, june);
    // Unlike wallTime(), a reading keeps the seconds: 34215 for 09:30:15.
    EXPECT_EQ(reading.seconds, 9 * 3600 + 30 * 60 + 15);
}

TEST(DayBridge, StartsADayAtItsFirstMomentAndAddsDaysOnTheClock) {
    const DayBridge paris("Europe/Paris");
    EXPECT_EQ(paris.startOfDay(CalendarDate::parse("2024-06-01")), utc(2024, 5, 31, 22, 0));
    // 2018-11-04 in São Paulo: clocks went from 00:00 to 01:00 (-02:00).
    EXPECT_EQ(DayBridge("America/Sao_Paulo").startOfDay(CalendarDate::parse("2018-11-04")),
              utc(2018, 11, 4, 3, 0));

    // Over the change of 2024-03-31: 10:00 stays 10:00, a skipped 02:30 reads forward.
    EXPECT_EQ(paris.addingDays(utc(2024, 3, 30, 9, 0), 1), utc(2024, 3, 31, 8, 0));
    // 01:30 UTC is 02:30 in Paris on the 30th. The next day has no 02:30, so the result is 03:00,
    // only 23 and a half hours later.
    EXPECT_EQ(paris.addingDays(utc(2024, 3, 30, 1, 30), 1), utc(2024, 3, 31, 1, 0));
    EXPECT_EQ(paris.addingDays(utc(2024, 4, 1, 8, 0), -2), utc(2024, 3, 30, 9, 0));
}

// The using declaration hides this file's own utc() inside the test, so the moments below come
// from the shared clock change helpers.
TEST(DayBridge, AddsDaysOntoTheMomentInstantGivesAtBothClockChanges) {
    using parisClockChanges::utc;
    const DayBridge paris(parisClockChanges::zone);
    // What instant() gives for 02:30 on the two days of change: 03:00 in spring, the
    // first 02:30 in autumn.
    const Instant skipped = parisClockChanges::cases[1].moment;
    const Instant repeated = parisClockChanges::cases[2].moment;
    // Ties the shared moments to instant() first; otherwise the table could agree with them while
    // addingDays() and instant() disagree.
    ASSERT_EQ(paris.instant(parisClockChanges::cases[1].date(), 2, 30), skipped);
    ASSERT_EQ(paris.instant(parisClockChanges::cases[2].date(), 2, 30), repeated);
    const struct {
        const char* label;
        Instant from;
        std::int64_t days;
        Instant moment;
    } cases[] = {
        {"spring, forward onto the skipped 02:30", utc(2025, 3, 29, 1, 30), 1, skipped},
        {"spring, back onto the skipped 02:30", utc(2025, 3, 31, 0, 30), -1, skipped},
        {"spring, forward at 10:00", utc(2025, 3, 29, 9, 0), 1, utc(2025, 3, 30, 8, 0)},
        {"spring, back at 10:00", utc(2025, 3, 31, 8, 0), -1, utc(2025, 3, 30, 8, 0)},
        {"autumn, forward onto the repeated 02:30", utc(2025, 10, 25, 0, 30), 1, repeated},
        {"autumn, back onto the repeated 02:30", utc(2025, 10, 27, 1, 30), -1, repeated},
        {"autumn, a week back onto the repeated 02:30", utc(2025, 11, 2, 1, 30), -7, repeated},
        {"autumn, forward at 10:00", utc(2025, 10, 25, 8, 0), 1, utc(2025, 10, 26, 9, 0)},
        {"autumn, back at 10:00", utc(2025, 10, 27, 9, 0), -1, utc(2025, 10, 26, 9, 0)},
        {"from the second 02:30, a day on", utc(2025, 10, 26, 1, 30), 1, utc(2025, 10, 27, 1, 30)},
        {"from the second 02:30, no days", utc(2025, 10, 26, 1, 30), 0, utc(2025, 10, 26, 1, 30)},
    };
    // The last two rows start from the second 02:30, at +01:00. Adding no days must leave it
    // there: going through the clock time would slip back to the first one, an hour earlier.
    for (const auto& c : cases)
        EXPECT_EQ(paris.addingDays(c.from, c.days), c.moment) << c.label;
}

TEST(DayBridge, KnowsTheZonesICUKnows) {
    EXPECT_EQ(DayBridge::known("America/New_York")->zoneId(), "America/New_York");
    // An unknown or empty name gives an empty result, so a caller can find out before building a
    // bridge.
    EXPECT_FALSE(DayBridge::known("Nowhere/Atlantis"));
    EXPECT_FALSE(DayBridge::known(""));
}

// The constructor accepts the name all the same, and noon falls at 12:00 UTC. Only known() tells
// such a zone apart from a real one.
TEST(DayBridge, TakesAnUnknownZoneAsUTC) {
    const DayBridge unknown("Nowhere/Atlantis");
    EXPECT_EQ(unknown.noon(CalendarDate::parse("2024-03-31")), utc(2024, 3, 31, 12, 0));
}

} // namespace
} // namespace norvalle
