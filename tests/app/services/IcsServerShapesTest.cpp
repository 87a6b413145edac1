// Shapes that calendar servers write, listed as the agenda lists them (the store's worker):
// added dates given as periods, versions of one changed occurrence side by side, and
// left-out days written as dates under timed starts.

#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/OccurrenceLines.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"
#include "tests/support/services/SettledListings.hpp"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {
namespace {

using ShapeLines = std::vector<std::string>;

std::string serverCalendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//CalDAV Server//EN\r\n" +
           events + "END:VCALENDAR\r\n";
}

std::string serverEvent(const std::string& lines) {
    return "BEGIN:VEVENT\r\nDTSTAMP:20240301T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// Device zones whose days and clocks differ from the series' own.
const char* const shapeDeviceZones[] = {"Europe/Paris", "America/Los_Angeles", "Asia/Tokyo", "UTC"};

class IcsServerShapes : public testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        root = dir.path() + "/Account";
        folder = root + "/Calendar";
    }

    // The calendar holding only `files` (name and text).
    void hold(const std::vector<std::pair<std::string, std::string>>& files) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const auto& [name, text] : files)
            writeText(folder + "/" + QString::fromStdString(name), text);
    }

    // March 2024 as a new store's worker lists it, read on a device in `zoneId`.
    ShapeLines listedMarch(const char* zoneId = "Europe/Paris") const {
        DeviceZone device{zoneId};
        VdirCalendarStore store({root}, device, systemClock());
        std::vector<StoreEvent> found;
        store.listEvents(at("2024-03-01", 0), at("2024-04-01", 0),
                         [&](StoreListing listing) { found = std::move(listing.events); });
        EXPECT_TRUE(settledListings(store));
        return occurrenceLines(found);
    }

    QTemporaryDir dir;
    QString root;
    QString folder;
};

// An added date given as a period starts where it says and lasts as long as it says, in
// the zone it names; a date-time still takes the series' length.
TEST_F(IcsServerShapes, AddedDatesGivenAsPeriodsLastThePeriodsOwnLength) {
    const std::string series = "UID:clinic\r\nDTSTART;TZID=Europe/Paris:20240304T090000\r\n"
                               "DTEND;TZID=Europe/Paris:20240304T100000\r\n"
                               "RRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:Clinic\r\n";
    const ShapeLines ownOccurrences = {"03-04 09:00-10:00 Clinic", "03-11 09:00-10:00 Clinic"};
    struct Case {
        const char* label;
        std::string added;
        ShapeLines expected;
        // Written in UTC or in a zone: the same from every device zone.
        bool zoned = true;
    } cases[] = {
        {"UTC, to its end",
         "RDATE;VALUE=PERIOD:20240306T170000Z/20240307T060000Z\r\n",
         {"03-06 18:00-03-07 07:00 Clinic"}},
        {"UTC, for a duration",
         "RDATE;VALUE=PERIOD:20240306T170000Z/PT8H\r\n",
         {"03-06 18:00-03-07 02:00 Clinic"}},
        {"in a named zone, to its end",
         "RDATE;VALUE=PERIOD;TZID=America/New_York:20240306T120000/20240306T150000\r\n",
         {"03-06 18:00-21:00 Clinic"}},
        {"in a named zone, a day across its clock change",
         "RDATE;VALUE=PERIOD;TZID=America/New_York:20240309T120000/P1D\r\n",
         {"03-09 18:00-03-10 17:00 Clinic"}},
        {"from before the window into it",
         "RDATE;VALUE=PERIOD:20240229T200000Z/PT8H\r\n",
         {"02-29 21:00-03-01 05:00 Clinic"}},
        {"several on one line",
         "RDATE;VALUE=PERIOD:20240306T170000Z/PT1H,20240307T170000Z/PT2H\r\n",
         {"03-06 18:00-19:00 Clinic", "03-07 18:00-20:00 Clinic"}},
        {"floating, on the device's clock",
         "RDATE;VALUE=PERIOD:20240306T180000/PT90M\r\n",
         {"03-06 18:00-19:30 Clinic"},
         false},
        {"a date-time, the series' length",
         "RDATE;TZID=Europe/Paris:20240306T180000\r\n",
         {"03-06 18:00-19:00 Clinic"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        hold({{"clinic.ics", serverCalendar(serverEvent(series + each.added))}});
        auto expected = ownOccurrences;
        expected.insert(expected.end(), each.expected.begin(), each.expected.end());
        std::sort(expected.begin(), expected.end());
        for (const char* zoneId : shapeDeviceZones) {
            if (!each.zoned && zoneId != shapeDeviceZones[0])
                continue;
            EXPECT_EQ(listedMarch(zoneId), expected) << zoneId;
        }
    }
}

// The version of the occurrence of 12 March that `title` names, moved to 09:00 UTC on
// `day`; `sequence` none writes no SEQUENCE.
std::string standupVersion(std::optional<int> sequence, const std::string& title,
                           const std::string& day) {
    return serverEvent("UID:standup\r\nRECURRENCE-ID:20240312T080000Z\r\n" +
                       (sequence ? "SEQUENCE:" + std::to_string(*sequence) + "\r\n" : "") +
                       "DTSTART:202403" + day + "T090000Z\r\nDURATION:PT30M\r\nSUMMARY:" + title +
                       "\r\n");
}

const std::string standupSeries =
    serverEvent("UID:standup\r\nDTSTART:20240305T080000Z\r\nDURATION:PT30M\r\n"
                "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Standup\r\n");

// Of two versions of one changed occurrence, in one file or in two of the calendar, only
// the one of the higher SEQUENCE is listed.
TEST_F(IcsServerShapes, OfTwoVersionsOfAChangedOccurrenceTheHigherSequenceStands) {
    const auto v1 = standupVersion(1, "Standup v1", "13");
    const auto v2 = standupVersion(2, "Standup v2", "14");
    const ShapeLines seriesAndV2 = {"03-05 09:00-09:30 Standup", "03-14 10:00-10:30 Standup v2",
                                    "03-19 09:00-09:30 Standup"};
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        ShapeLines expected;
    } cases[] = {
        {"one file, the higher last",
         {{"standup.ics", serverCalendar(standupSeries + v1 + v2)}},
         seriesAndV2},
        {"one file, the higher first",
         {{"standup.ics", serverCalendar(standupSeries + v2 + v1)}},
         seriesAndV2},
        {"one file, none written against 1",
         {{"standup.ics", serverCalendar(standupSeries + standupVersion(1, "Standup v1", "13") +
                                         standupVersion(std::nullopt, "Standup v0", "14"))}},
         {"03-05 09:00-09:30 Standup", "03-13 10:00-10:30 Standup v1",
          "03-19 09:00-09:30 Standup"}},
        {"one file, equal: the last written",
         {{"standup.ics", serverCalendar(standupSeries + standupVersion(1, "Standup A", "13") +
                                         standupVersion(1, "Standup B", "14"))}},
         {"03-05 09:00-09:30 Standup", "03-14 10:00-10:30 Standup B", "03-19 09:00-09:30 Standup"}},
        {"one file without its series",
         {{"standup.ics", serverCalendar(v2 + v1)}},
         {"03-14 10:00-10:30 Standup v2"}},
        {"the higher alone in another file",
         {{"a.ics", serverCalendar(standupSeries + v1)}, {"b.ics", serverCalendar(v2)}},
         seriesAndV2},
        {"the higher in the series' own file",
         {{"a.ics", serverCalendar(standupSeries + v2)}, {"b.ics", serverCalendar(v1)}},
         seriesAndV2},
        {"each alone in a file of its own",
         {{"a.ics", serverCalendar(v2)},
          {"b.ics", serverCalendar(v1)},
          {"c.ics", serverCalendar(standupSeries)}},
         seriesAndV2},
        {"each alone, without the series",
         {{"a.ics", serverCalendar(v1)}, {"b.ics", serverCalendar(v2)}},
         {"03-14 10:00-10:30 Standup v2"}},
        {"equal in two files: the one alone",
         {{"a.ics", serverCalendar(standupSeries + standupVersion(1, "Standup own", "13"))},
          {"b.ics", serverCalendar(standupVersion(1, "Standup alone", "14"))}},
         {"03-05 09:00-09:30 Standup", "03-14 10:00-10:30 Standup alone",
          "03-19 09:00-09:30 Standup"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        hold(each.files);
        EXPECT_EQ(listedMarch(), each.expected);
    }
}

// An edit of the changed occurrence writes the version that stands; the one it replaced
// is no longer written.
TEST_F(IcsServerShapes, AnEditOfAChangedOccurrenceKeepsOnlyTheVersionThatStands) {
    hold({{"standup.ics", serverCalendar(standupSeries + standupVersion(2, "Standup v2", "14") +
                                         standupVersion(1, "Standup v1", "13"))}});
    DeviceZone device{"Europe/Paris"};
    VdirCalendarStore store({root}, device, systemClock());
    auto march = store.events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(march.size(), 3u);
    ASSERT_EQ(occurrenceLines(march)[1], "03-14 10:00-10:30 Standup v2");
    auto edited = march[1];
    edited.title = "Standup, room 4";
    ASSERT_TRUE(store.save(edited, EventSpan::thisEvent));
    const auto text = readText(folder + "/standup.ics");
    EXPECT_EQ(text.find("Standup v1"), std::string::npos) << text;
    EXPECT_NE(text.find("SEQUENCE:3"), std::string::npos) << text;
    EXPECT_EQ(listedMarch(),
              (ShapeLines{"03-05 09:00-09:30 Standup", "03-14 10:00-10:30 Standup, room 4",
                          "03-19 09:00-09:30 Standup"}));
}

// A left-out day written as a date under timed starts leaves out that day's occurrences,
// the day taken on the series' own clock, whatever the device's zone.
TEST_F(IcsServerShapes, ALeftOutDayUnderTimedStartsLeavesOutThatDayOnTheSeriesClock) {
    struct Case {
        const char* label;
        std::string lines;
        ShapeLines expected;
        bool zoned = true;
    } cases[] = {
        // 20:00 in Los Angeles is 04:00 the next day in Paris.
        {"in the series' zone",
         "DTSTART;TZID=America/Los_Angeles:20240311T200000\r\n"
         "DTEND;TZID=America/Los_Angeles:20240311T210000\r\n"
         "RRULE:FREQ=DAILY;COUNT=4\r\nEXDATE;VALUE=DATE:20240312\r\n",
         {"03-12 04:00-05:00 Shift", "03-14 04:00-05:00 Shift", "03-15 04:00-05:00 Shift"}},
        {"in UTC",
         "DTSTART:20240304T233000Z\r\nDURATION:PT30M\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
         "EXDATE;VALUE=DATE:20240305\r\n",
         {"03-05 00:30-01:00 Shift", "03-07 00:30-01:00 Shift"}},
        {"every start of the day",
         "DTSTART;TZID=Europe/Paris:20240304T060000\r\nDURATION:PT1H\r\n"
         "RRULE:FREQ=HOURLY;INTERVAL=8;COUNT=9\r\nEXDATE;VALUE=DATE:20240305\r\n",
         {"03-04 06:00-07:00 Shift", "03-04 14:00-15:00 Shift", "03-04 22:00-23:00 Shift",
          "03-06 06:00-07:00 Shift", "03-06 14:00-15:00 Shift", "03-06 22:00-23:00 Shift"}},
        // 08:00 in Tokyo is midnight in Paris.
        {"several on one line",
         "DTSTART;TZID=Asia/Tokyo:20240304T080000\r\nDURATION:PT1H\r\n"
         "RRULE:FREQ=DAILY;COUNT=5\r\nEXDATE;VALUE=DATE:20240305,20240307\r\n",
         {"03-04 00:00-01:00 Shift", "03-06 00:00-01:00 Shift", "03-08 00:00-01:00 Shift"}},
        {"floating, on the device's clock",
         "DTSTART:20240304T090000\r\nDURATION:PT1H\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"
         "EXDATE;VALUE=DATE:20240305\r\n",
         {"03-04 09:00-10:00 Shift", "03-06 09:00-10:00 Shift"},
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        hold({{"shift.ics",
               serverCalendar(serverEvent("UID:shift\r\n" + each.lines + "SUMMARY:Shift\r\n"))}});
        for (const char* zoneId : shapeDeviceZones) {
            if (!each.zoned && zoneId != shapeDeviceZones[0])
                continue;
            EXPECT_EQ(listedMarch(zoneId), each.expected) << zoneId;
        }
    }
}

} // namespace
} // namespace norvalle

namespace norvalle {
namespace {

// A version of the daily series "plan" from 11 March, `days` days at `hour` UTC, written
// with `sequence` and DTSTAMP on 1 March at `stampHour`.
std::string planVersion(int sequence, int stampHour, const std::string& title, int hour, int days,
                        const std::string& more = {}) {
    char times[160];
    std::snprintf(times, sizeof times,
                  "DTSTAMP:20240301T%02d0000Z\r\nDTSTART:20240311T%02d0000Z\r\n"
                  "DURATION:PT1H\r\nRRULE:FREQ=DAILY;COUNT=%d\r\n",
                  stampHour, hour, days);
    return "BEGIN:VEVENT\r\nUID:plan\r\nSEQUENCE:" + std::to_string(sequence) + "\r\n" + times +
           "SUMMARY:" + title + "\r\n" + more + "END:VEVENT\r\n";
}

// A version of the standup's occurrence of 12 March, moved to 09:00 UTC on `day`, with
// SEQUENCE 1 and DTSTAMP on 1 March at `stampHour`.
std::string stampedStandupVersion(int stampHour, const std::string& title, const std::string& day) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "DTSTAMP:20240301T%02d0000Z\r\n", stampHour);
    return "BEGIN:VEVENT\r\nUID:standup\r\nRECURRENCE-ID:20240312T080000Z\r\nSEQUENCE:1\r\n" +
           std::string(stamp) + "DTSTART:202403" + day +
           "T090000Z\r\nDURATION:PT30M\r\nSUMMARY:" + title + "\r\nEND:VEVENT\r\n";
}

std::string cancellingCalendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//CalDAV Server//EN\r\n"
           "METHOD:CANCEL\r\n" +
           events + "END:VCALENDAR\r\n";
}

// Of the versions of one event (one UID and RECURRENCE-ID, or none), in one file or among
// the files of a calendar, the newest stands: the higher SEQUENCE, then the later DTSTAMP,
// then the one written last; a newest version that calls off calls off what it names.
TEST_F(IcsServerShapes, TheNewestVersionOfAnEventStandsInAFileAndAmongItsFiles) {
    const auto v1 = planVersion(1, 0, "Plan v1", 9, 3);
    const auto v4 = planVersion(4, 0, "Plan v4", 14, 2);
    const ShapeLines oldPlan = {"03-11 10:00-11:00 Plan v1", "03-12 10:00-11:00 Plan v1",
                                "03-13 10:00-11:00 Plan v1"};
    const ShapeLines newPlan = {"03-11 15:00-16:00 Plan v4", "03-12 15:00-16:00 Plan v4"};
    const ShapeLines cancelledPlan = {"03-11 10:00-11:00 Plan v1 [cancelled]",
                                      "03-12 10:00-11:00 Plan v1 [cancelled]",
                                      "03-13 10:00-11:00 Plan v1 [cancelled]"};
    const ShapeLines standupMovedOn14 = {"03-05 09:00-09:30 Standup",
                                         "03-14 10:00-10:30 Standup later stamp",
                                         "03-19 09:00-09:30 Standup"};
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        ShapeLines expected;
    } cases[] = {
        {"one file, the newer last", {{"plan.ics", serverCalendar(v1 + v4)}}, newPlan},
        {"one file, the newer first", {{"plan.ics", serverCalendar(v4 + v1)}}, newPlan},
        {"one file, equal SEQUENCE: the later DTSTAMP, written first",
         {{"plan.ics", serverCalendar(planVersion(1, 12, "Plan v4", 14, 2) + v1)}},
         newPlan},
        {"one file, equal SEQUENCE and DTSTAMP: the last written",
         {{"plan.ics", serverCalendar(v4 + planVersion(4, 0, "Plan v1", 9, 3))}},
         oldPlan},
        {"two files, the newer in the second",
         {{"a.ics", serverCalendar(v1)}, {"b.ics", serverCalendar(v4)}},
         newPlan},
        {"two files, the newer in the first",
         {{"a.ics", serverCalendar(v4)}, {"b.ics", serverCalendar(v1)}},
         newPlan},
        {"two files, equal SEQUENCE: the later DTSTAMP",
         {{"a.ics", serverCalendar(planVersion(1, 12, "Plan v4", 14, 2))},
          {"b.ics", serverCalendar(v1)}},
         newPlan},
        {"a cancellation of the series in another file",
         {{"a.ics", serverCalendar(v1)},
          {"b.ics",
           cancellingCalendar(planVersion(2, 0, "Plan v1", 9, 3, "STATUS:CANCELLED\r\n"))}},
         cancelledPlan},
        {"a cancellation saying only its method",
         {{"a.ics", serverCalendar(v1)},
          {"b.ics", cancellingCalendar(planVersion(2, 0, "Plan v1", 9, 3))}},
         cancelledPlan},
        {"an older cancellation in another file",
         {{"a.ics", serverCalendar(planVersion(3, 0, "Plan v1", 9, 3))},
          {"b.ics", cancellingCalendar(planVersion(2, 0, "Plan v1", 9, 3))}},
         oldPlan},
        {"a changed occurrence, equal SEQUENCE: the later DTSTAMP, written first",
         {{"standup.ics",
           serverCalendar(standupSeries + stampedStandupVersion(12, "Standup later stamp", "14") +
                          stampedStandupVersion(6, "Standup earlier stamp", "13"))}},
         standupMovedOn14},
        {"a changed occurrence in two files: the later DTSTAMP",
         {{"a.ics",
           serverCalendar(standupSeries + stampedStandupVersion(6, "Standup earlier stamp", "13"))},
          {"b.ics", serverCalendar(stampedStandupVersion(12, "Standup later stamp", "14"))}},
         standupMovedOn14},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.label);
        hold(each.files);
        DeviceZone device{"Europe/Paris"};
        VdirCalendarStore store({root}, device, systemClock());
        auto marked = [](const std::vector<StoreEvent>& events) {
            auto lines = occurrenceLines(events);
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i].status == EventStatus::cancelled)
                    lines[i] += " [cancelled]";
            return lines;
        };
        std::vector<StoreEvent> listed;
        store.listEvents(at("2024-03-01", 0), at("2024-04-01", 0),
                         [&](StoreListing listing) { listed = std::move(listing.events); });
        EXPECT_TRUE(settledListings(store));
        EXPECT_EQ(marked(listed), each.expected) << "listed by the worker";
        EXPECT_EQ(marked(store.events(at("2024-03-01", 0), at("2024-04-01", 0))), each.expected)
            << "read whole";
    }
}

// An edit of an event writes only the version that stands; the older one beside it in
// its file is no longer written.
TEST_F(IcsServerShapes, AnEditOfAnEventKeepsOnlyTheVersionThatStands) {
    hold({{"plan.ics", serverCalendar(planVersion(4, 0, "Plan v4", 14, 2) +
                                      planVersion(1, 0, "Plan v1", 9, 3))}});
    DeviceZone device{"Europe/Paris"};
    VdirCalendarStore store({root}, device, systemClock());
    auto march = store.events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(march.size(), 2u);
    auto edited = march[0];
    edited.title = "Plan, room 4";
    ASSERT_TRUE(store.save(edited, EventSpan::futureEvents));
    const auto text = readText(folder + "/plan.ics");
    EXPECT_EQ(text.find("Plan v1"), std::string::npos) << text;
    EXPECT_EQ(listedMarch(),
              (ShapeLines{"03-11 15:00-16:00 Plan, room 4", "03-12 15:00-16:00 Plan, room 4"}));
}

// A file holding two calendar objects, as `cat a.ics b.ics` makes, gives the events of
// both; a date added to a timed series starts at the series' time on that day, in the
// series' zone, from every device zone.
TEST_F(IcsServerShapes, EveryCalendarOfAFileAndDatesAddedToTimedSeriesAreRead) {
    hold({{"joined.ics",
           serverCalendar(serverEvent("UID:first\r\nDTSTART:20240318T080000Z\r\n"
                                      "DURATION:PT1H\r\nSUMMARY:First\r\n")) +
               cancellingCalendar(serverEvent("UID:second\r\nDTSTART:20240319T080000Z\r\n"
                                              "DURATION:PT1H\r\nSUMMARY:Second\r\n"))},
          {"clinic.ics", serverCalendar(serverEvent(
                             "UID:clinic\r\nDTSTART;TZID=America/New_York:20240304T090000\r\n"
                             "DTEND;TZID=America/New_York:20240304T100000\r\n"
                             "RRULE:FREQ=WEEKLY;COUNT=2\r\nRDATE;VALUE=DATE:20240320\r\n"
                             "SUMMARY:Clinic\r\n"))}});
    // 09:00 in New York is 15:00 in Paris before the United States change their clocks on
    // 10 March, and 14:00 after it.
    const ShapeLines expected = {"03-04 15:00-16:00 Clinic", "03-11 14:00-15:00 Clinic",
                                 "03-18 09:00-10:00 First", "03-19 09:00-10:00 Second",
                                 "03-20 14:00-15:00 Clinic"};
    for (const char* zoneId : shapeDeviceZones) {
        SCOPED_TRACE(zoneId);
        EXPECT_EQ(listedMarch(zoneId), expected);
    }
    DeviceZone device{"Europe/Paris"};
    VdirCalendarStore store({root}, device, systemClock());
    auto march = store.events(at("2024-03-01", 0), at("2024-04-01", 0));
    ASSERT_EQ(march.size(), 5u);
    EXPECT_EQ(march[3].status, EventStatus::cancelled) << "sent to call off";
}

} // namespace
} // namespace norvalle
