// A changed occurrence written for every later one (RECURRENCE-ID;RANGE=THISANDFUTURE):
// that occurrence and each later one take its values and length, their starts moved as
// its own start moved, until a later change takes over; a change of one occurrence still
// wins for it, and left-out dates stay out. Edits of one occurrence keep the later ones.

#include "app/services/IcsFile.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "tests/app/services/OccurrenceLines.hpp"
#include "tests/app/services/ParisCalendar.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvalle {
namespace {

const char* const parisTimezoneText =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
    "END:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
    "END:STANDARD\r\nEND:VTIMEZONE\r\n";

// A calendar of the event `uid` from its components, each given as its lines.
std::string calendarOf(const std::vector<std::string>& components, const std::string& zones = "") {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n" + zones;
    for (auto& lines : components)
        text +=
            "BEGIN:VEVENT\r\nUID:series\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

const IcsEvent& seriesOf(const IcsFile& file) {
    auto* event = file.event(std::nullopt);
    EXPECT_NE(event, nullptr) << file.reason();
    if (!event)
        throw std::runtime_error(file.reason());
    return *event;
}

std::vector<std::string> listed(const IcsEvent& event, Instant from, Instant to) {
    IcsRuleSteps steps;
    bool cut = false;
    auto found = occurrenceLines(event.occurrences(from, to, steps, cut));
    EXPECT_FALSE(cut);
    return found;
}

// Standup, 09:00 to 10:00 in Paris each day from Monday 4 March 2024, ten times; from the
// 7th on at noon for half an hour in the canteen, in the category Team; the 9th alone at 15:00 for
// an hour.
std::string dailyStandup(const std::string& zones, const std::string& tzid) {
    auto at = [&](const std::string& name, const std::string& time) {
        return name + ";TZID=" + tzid + ":" + time + "\r\n";
    };
    return calendarOf({at("DTSTART", "20240304T090000") + at("DTEND", "20240304T100000") +
                           "RRULE:FREQ=DAILY;COUNT=10\r\nSUMMARY:Standup\r\n",
                       "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=" + tzid + ":20240307T090000\r\n" +
                           at("DTSTART", "20240307T120000") + at("DTEND", "20240307T123000") +
                           "SUMMARY:Lunch standup\r\nLOCATION:Canteen\r\nCATEGORIES:Team\r\n",
                       at("RECURRENCE-ID", "20240309T090000") + at("DTSTART", "20240309T150000") +
                           at("DTEND", "20240309T160000") + "SUMMARY:Saturday standup\r\n"},
                      zones);
}

const std::vector<std::string> dailyStandupListed = {
    "03-04 09:00-10:00 Standup",
    "03-05 09:00-10:00 Standup",
    "03-06 09:00-10:00 Standup",
    "03-07 12:00-12:30 Lunch standup @Canteen",
    "03-08 12:00-12:30 Lunch standup @Canteen",
    "03-09 15:00-16:00 Saturday standup",
    "03-10 12:00-12:30 Lunch standup @Canteen",
    "03-11 12:00-12:30 Lunch standup @Canteen",
    "03-12 12:00-12:30 Lunch standup @Canteen",
    "03-13 12:00-12:30 Lunch standup @Canteen",
};

TEST(IcsLaterOccurrences, ListFromTheChangeOnWithItsValuesLengthAndMove) {
    struct Case {
        const char* name;
        std::string text;
        Instant from;
        Instant to;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"daily, zone of the file", dailyStandup(parisTimezoneText, "Europe/Paris"),
         at("2024-03-01", 0), at("2024-04-01", 0), dailyStandupListed},
        {"daily, system zone", dailyStandup("", "Europe/Paris"), at("2024-03-01", 0),
         at("2024-04-01", 0), dailyStandupListed},
        // Tuesdays 08:00 UTC; from the 19th on Wednesdays 17:00 for 90 minutes, from 9 April
        // on Mondays 10:00 for two hours (moved back); 2 April is left out. The clock in
        // Paris goes forward on 31 March.
        {"weekly, UTC",
         calendarOf({"DTSTART:20240305T080000Z\r\nDTEND:20240305T090000Z\r\n"
                     "RRULE:FREQ=WEEKLY;UNTIL=20240430T080000Z\r\nEXDATE:20240402T080000Z\r\n"
                     "SUMMARY:Review\r\n",
                     "RECURRENCE-ID;RANGE=THISANDFUTURE:20240319T080000Z\r\n"
                     "DTSTART:20240320T170000Z\r\nDTEND:20240320T183000Z\r\n"
                     "SUMMARY:Wednesday review\r\n",
                     "RECURRENCE-ID;RANGE=THISANDFUTURE:20240409T080000Z\r\n"
                     "DTSTART:20240408T100000Z\r\nDURATION:PT2H\r\n"
                     "SUMMARY:Monday review\r\n"}),
         at("2024-03-01", 0),
         at("2024-05-01", 0),
         {"03-05 09:00-10:00 Review", "03-12 09:00-10:00 Review",
          "03-20 18:00-19:30 Wednesday review", "03-27 18:00-19:30 Wednesday review",
          "04-08 12:00-14:00 Monday review", "04-15 12:00-14:00 Monday review",
          "04-22 12:00-14:00 Monday review", "04-29 12:00-14:00 Monday review"}},
        // Mondays 19:00 in Paris, an hour later from 25 March on: across the clock change
        // the later ones stay at 20:00 on the clock.
        {"weekly, system zone across a clock change",
         calendarOf({"DTSTART;TZID=Europe/Paris:20240318T190000\r\n"
                     "DTEND;TZID=Europe/Paris:20240318T200000\r\n"
                     "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Choir\r\n",
                     "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Paris:20240325T190000\r\n"
                     "DTSTART;TZID=Europe/Paris:20240325T200000\r\n"
                     "DTEND;TZID=Europe/Paris:20240325T220000\r\nSUMMARY:Late choir\r\n"}),
         at("2024-03-01", 0),
         at("2024-05-01", 0),
         {"03-18 19:00-20:00 Choir", "03-25 20:00-22:00 Late choir", "04-01 20:00-22:00 Late choir",
          "04-08 20:00-22:00 Late choir"}},
        // Whole days each Friday; from 22 March on the Saturday after, two days long.
        {"weekly, whole days",
         calendarOf({"DTSTART;VALUE=DATE:20240315\r\nDTEND;VALUE=DATE:20240316\r\n"
                     "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Market\r\n",
                     "RECURRENCE-ID;VALUE=DATE;RANGE=THISANDFUTURE:20240322\r\n"
                     "DTSTART;VALUE=DATE:20240323\r\nDTEND;VALUE=DATE:20240325\r\n"
                     "SUMMARY:Weekend market\r\n"}),
         at("2024-03-01", 0),
         at("2024-05-01", 0),
         {"03-15..03-15 Market", "03-23..03-24 Weekend market", "03-30..03-31 Weekend market",
          "04-06..04-07 Weekend market"}},
        // Occurrences moved into a window from original starts outside it, on either side:
        // from the 10th on two days earlier, so that the 10th and 11th show on the 8th and
        // 9th; a week seen from the 14th gets those of the 16th and 17th.
        {"moved into the window from after it",
         calendarOf({"DTSTART;TZID=Europe/Paris:20240301T090000\r\n"
                     "DTEND;TZID=Europe/Paris:20240301T100000\r\n"
                     "RRULE:FREQ=DAILY\r\nSUMMARY:Walk\r\n",
                     "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Paris:20240310T090000\r\n"
                     "DTSTART;TZID=Europe/Paris:20240308T180000\r\n"
                     "DTEND;TZID=Europe/Paris:20240308T183000\r\nSUMMARY:Evening walk\r\n"}),
         at("2024-03-08", 0),
         at("2024-03-10", 0),
         {"03-08 09:00-10:00 Walk", "03-08 18:00-18:30 Evening walk", "03-09 09:00-10:00 Walk",
          "03-09 18:00-18:30 Evening walk"}},
        {"moved into the window from before it",
         calendarOf({"DTSTART;TZID=Europe/Paris:20240301T090000\r\n"
                     "DTEND;TZID=Europe/Paris:20240301T100000\r\n"
                     "RRULE:FREQ=DAILY;COUNT=20\r\nSUMMARY:Walk\r\n",
                     "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Paris:20240310T090000\r\n"
                     "DTSTART;TZID=Europe/Paris:20240313T090000\r\n"
                     "DTEND;TZID=Europe/Paris:20240313T100000\r\nSUMMARY:Late walk\r\n"}),
         at("2024-03-21", 0),
         at("2024-04-01", 0),
         {"03-21 09:00-10:00 Late walk", "03-22 09:00-10:00 Late walk",
          "03-23 09:00-10:00 Late walk"}},
    };
    for (auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto file = IcsFile::parse(each.text, paris);
        EXPECT_TRUE(file.cautions().empty()) << file.cautions().front();
        EXPECT_EQ(listed(seriesOf(file), each.from, each.to), each.expected);
    }
}

TEST(IcsLaterOccurrences, AnOccurrenceLookedUpByItsOriginalStartHasTheValuesThatHoldForIt) {
    auto file = IcsFile::parse(dailyStandup(parisTimezoneText, "Europe/Paris"), paris);
    const auto& series = seriesOf(file);
    IcsRuleSteps steps;
    auto tenth = series.occurrence(at("2024-03-10", 9), steps);
    ASSERT_TRUE(tenth.has_value());
    EXPECT_EQ(tenth->occurrenceDate, at("2024-03-10", 9));
    EXPECT_EQ(occurrenceLines({*tenth}),
              std::vector<std::string>{"03-10 12:00-12:30 Lunch standup @Canteen"});
    auto sixth = series.occurrence(at("2024-03-06", 9), steps);
    ASSERT_TRUE(sixth.has_value());
    EXPECT_EQ(sixth->title, "Standup");
    EXPECT_FALSE(series.occurrence(at("2024-03-10", 12), steps).has_value());
}

// Changing or leaving out the occurrence that holds for the later ones keeps the later
// ones as they were: the next one takes over. Changing a later one changes it alone.
TEST(IcsLaterOccurrences, EditsOfOneOccurrenceLeaveTheLaterOnesAsTheyWere) {
    auto read = [](const std::string& text) {
        return listed(seriesOf(IcsFile::parse(text, paris)), at("2024-03-01", 0),
                      at("2024-04-01", 0));
    };
    auto original = IcsFile::parse(dailyStandup(parisTimezoneText, "Europe/Paris"), paris);
    IcsRuleSteps steps;

    auto moved = seriesOf(original);
    auto seventh = *moved.occurrence(at("2024-03-07", 9), steps);
    seventh.title = "Standup at two";
    seventh.start = at("2024-03-07", 14);
    seventh.end = at("2024-03-07", 14, 30);
    moved.setOccurrence(seventh, at("2024-03-07", 9));
    auto expected = dailyStandupListed;
    expected[3] = "03-07 14:00-14:30 Standup at two @Canteen";
    EXPECT_EQ(read(moved.text()), expected);

    auto leftOut = seriesOf(original);
    leftOut.exclude(at("2024-03-07", 9));
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(read(leftOut.text()), expected);
    // Left out again, the next holder's occurrence hands over too.
    leftOut.exclude(at("2024-03-08", 9));
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(read(leftOut.text()), expected);

    auto later = seriesOf(original);
    auto eleventh = *later.occurrence(at("2024-03-11", 9), steps);
    eleventh.title = "Short standup";
    eleventh.end = *eleventh.start + std::chrono::minutes{10};
    later.setOccurrence(eleventh, at("2024-03-11", 9));
    auto text = later.text();
    // The new change keeps the values it does not set from the change it came from.
    EXPECT_NE(text.find("CATEGORIES:Team"), text.rfind("CATEGORIES:Team"));
    expected = dailyStandupListed;
    expected[7] = "03-11 12:00-12:10 Short standup @Canteen";
    EXPECT_EQ(read(text), expected);
}

// A series split at an occurrence that a change holds for: the rest carries that change's
// values, the first part keeps it up to the split.
TEST(IcsLaterOccurrences, TheRestOfASplitSeriesCarriesTheValuesThatHeldForIt) {
    auto original = IcsFile::parse(dailyStandup(parisTimezoneText, "Europe/Paris"), paris);
    IcsRuleSteps steps;
    auto first = seriesOf(original);
    auto tenth = *first.occurrence(at("2024-03-10", 9), steps);
    tenth.start = at("2024-03-10", 13);
    tenth.end = at("2024-03-10", 13, 30);
    auto rest = first.restFrom(at("2024-03-10", 9), "rest", tenth);
    first.endBefore(at("2024-03-10", 9));
    auto march = [](const IcsEvent& event) {
        return listed(event, at("2024-03-01", 0), at("2024-04-01", 0));
    };
    EXPECT_EQ(march(seriesOf(IcsFile::parse(first.text(), paris))),
              std::vector<std::string>(dailyStandupListed.begin(), dailyStandupListed.begin() + 6));
    EXPECT_EQ(march(seriesOf(IcsFile::parse(rest.text(), paris))),
              (std::vector<std::string>{"03-10 13:00-13:30 Lunch standup @Canteen",
                                        "03-11 13:00-13:30 Lunch standup @Canteen",
                                        "03-12 13:00-13:30 Lunch standup @Canteen",
                                        "03-13 13:00-13:30 Lunch standup @Canteen"}));
    EXPECT_NE(rest.text().find("CATEGORIES:Team"), std::string::npos);
}

} // namespace
} // namespace norvalle
