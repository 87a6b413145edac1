// Edits of a repeating event from one occurrence on, through the vdir store: the changed
// occurrences and left-out dates after that occurrence go with the series' rest (under its
// new UID, or in place when the edit starts at the first occurrence), moved as its start
// moved; each keeps what it changed. None is lost, none listed twice, and the lines this
// code does not read go with the component that holds them.

#include "app/services/VdirCalendarStore.hpp"
#include "tests/app/services/OccurrenceLines.hpp"
#include "tests/app/services/ParisCalendar.hpp"
#include "tests/app/services/StoreHarness.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

std::string calendarOf(const std::string& uid, const std::vector<std::string>& components) {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Test//EN\r\n";
    for (auto& lines : components)
        text += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\n" + lines +
                "END:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

std::string inParis(const std::string& name, const std::string& time) {
    return name + ";TZID=Europe/Paris:" + time + "\r\n";
}

// Standup, 09:00 to 10:00 in Paris each day of 4 to 17 March 2024. The 5th and 13th are
// left out; the 6th is at 8:00 and the 11th at 15:00 under titles of their own; the 12th
// only has a title of its own; from the 15th on it is at noon for half an hour.
const std::string dailyStandup = calendarOf(
    "standup",
    {inParis("DTSTART", "20240304T090000") + inParis("DTEND", "20240304T100000") +
         "RRULE:FREQ=DAILY;COUNT=14\r\nSUMMARY:Standup\r\n" + inParis("EXDATE", "20240305T090000") +
         inParis("EXDATE", "20240313T090000"),
     inParis("RECURRENCE-ID", "20240306T090000") + inParis("DTSTART", "20240306T080000") +
         inParis("DTEND", "20240306T090000") + "SUMMARY:Early standup\r\n",
     inParis("RECURRENCE-ID", "20240311T090000") + inParis("DTSTART", "20240311T150000") +
         inParis("DTEND", "20240311T160000") + "SUMMARY:Late standup\r\nX-KEEP-ME:yes\r\n",
     inParis("RECURRENCE-ID", "20240312T090000") + inParis("DTSTART", "20240312T090000") +
         inParis("DTEND", "20240312T100000") + "SUMMARY:Standup with Ana\r\n",
     "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Paris:20240315T090000\r\n" +
         inParis("DTSTART", "20240315T120000") + inParis("DTEND", "20240315T123000") +
         "SUMMARY:Lunch standup\r\n"});

// Review, Tuesdays 08:00 UTC from 5 March 2024, nine times. 2 April is left out; 26 March
// is on the Wednesday after at 17:00 for 90 minutes; 9 April only has a title of its own;
// from 23 April on it is the Monday before, at 10:00 for two hours. The clock in Paris goes
// forward on 31 March.
const std::string weeklyReview = calendarOf(
    "review", {"DTSTART:20240305T080000Z\r\nDTEND:20240305T090000Z\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=9\r\nEXDATE:20240402T080000Z\r\nSUMMARY:Review\r\n",
               "RECURRENCE-ID:20240326T080000Z\r\nDTSTART:20240327T170000Z\r\n"
               "DTEND:20240327T183000Z\r\nSUMMARY:Wednesday review\r\n",
               "RECURRENCE-ID:20240409T080000Z\r\nDTSTART:20240409T080000Z\r\n"
               "DTEND:20240409T090000Z\r\nSUMMARY:Review with board\r\nX-KEEP-ME:yes\r\n",
               "RECURRENCE-ID;RANGE=THISANDFUTURE:20240423T080000Z\r\n"
               "DTSTART:20240422T100000Z\r\nDTEND:20240422T120000Z\r\n"
               "SUMMARY:Monday review\r\n"});

// Standup, 09:00 to 10:00 in Paris each day of 25 March to 7 April 2024, across the clock
// change of 31 March; 4 April is left out and 2 April has a title of its own.
const std::string springStandup = calendarOf(
    "spring",
    {inParis("DTSTART", "20240325T090000") + inParis("DTEND", "20240325T100000") +
         "RRULE:FREQ=DAILY;COUNT=14\r\nSUMMARY:Standup\r\n" + inParis("EXDATE", "20240404T090000"),
     inParis("RECURRENCE-ID", "20240402T090000") + inParis("DTSTART", "20240402T090000") +
         inParis("DTEND", "20240402T100000") + "SUMMARY:Standup with Ana\r\nX-KEEP-ME:yes\r\n"});

class VdirSeriesSplit : public testing::Test {
protected:
    DeviceZone zone{"Europe/Paris"};

    void SetUp() override {
        ensureCoreApplication();
        folder = dir.path() + "/Home/Personal";
        QDir().mkpath(folder);
        store = std::make_shared<VdirCalendarStore>(std::vector<QString>{dir.path() + "/Home"},
                                                    zone, systemClock());
    }

    std::vector<StoreEvent> spring() {
        return store->events(at("2024-03-01", 0), at("2024-05-01", 0));
    }

    // The texts of every event file of the calendar, one after the other.
    std::string files() {
        std::string text;
        for (auto& name : QDir(folder).entryList({"*.ics"}, QDir::Files, QDir::Name))
            text += readText(folder + "/" + name);
        return text;
    }

    QTemporaryDir dir;
    QString folder;
    std::shared_ptr<VdirCalendarStore> store;
};

TEST_F(VdirSeriesSplit, LaterChangesAndLeftOutDatesGoWithTheRestMovedAsItsStart) {
    auto retitle = [](StoreEvent& event) { event.title = "Daily sync"; };
    auto hourLaterHalfAsLong = [](StoreEvent& event) {
        event.start = *event.start + std::chrono::hours{1};
        event.end = *event.start + std::chrono::minutes{30};
    };
    auto nextDayHourLater = [](StoreEvent& event) {
        event.start = *event.start + std::chrono::hours{25};
        event.end = *event.end + std::chrono::hours{25};
    };
    auto wholeDay = [](StoreEvent& event) {
        event.isAllDay = true;
        event.start = at("2024-03-09", 0);
        event.end = at("2024-03-09", 23, 59);
    };
    auto toSunday = [](StoreEvent& event) {
        event.start = at("2024-03-31", 9);
        event.end = at("2024-03-31", 10);
    };
    struct Case {
        const char* name;
        const std::string& text;
        Instant occurrence; // the original start the edit is made from
        std::function<void(StoreEvent&)> edit;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"daily, nothing changed",
         dailyStandup,
         {},
         {},
         {"03-04 09:00-10:00 Standup", "03-06 08:00-09:00 Early standup",
          "03-07 09:00-10:00 Standup", "03-08 09:00-10:00 Standup", "03-09 09:00-10:00 Standup",
          "03-10 09:00-10:00 Standup", "03-11 15:00-16:00 Late standup",
          "03-12 09:00-10:00 Standup with Ana", "03-14 09:00-10:00 Standup",
          "03-15 12:00-12:30 Lunch standup", "03-16 12:00-12:30 Lunch standup",
          "03-17 12:00-12:30 Lunch standup"}},
        // Only the occurrences that held the old title take the new one.
        {"daily, retitled from the 9th",
         dailyStandup,
         at("2024-03-09", 9),
         retitle,
         {"03-04 09:00-10:00 Standup", "03-06 08:00-09:00 Early standup",
          "03-07 09:00-10:00 Standup", "03-08 09:00-10:00 Standup", "03-09 09:00-10:00 Daily sync",
          "03-10 09:00-10:00 Daily sync", "03-11 15:00-16:00 Late standup",
          "03-12 09:00-10:00 Standup with Ana", "03-14 09:00-10:00 Daily sync",
          "03-15 12:00-12:30 Lunch standup", "03-16 12:00-12:30 Lunch standup",
          "03-17 12:00-12:30 Lunch standup"}},
        // Only the occurrences that stood at the old time move; the moved ones stay.
        {"daily, an hour later and half as long from the 9th",
         dailyStandup,
         at("2024-03-09", 9),
         hourLaterHalfAsLong,
         {"03-04 09:00-10:00 Standup", "03-06 08:00-09:00 Early standup",
          "03-07 09:00-10:00 Standup", "03-08 09:00-10:00 Standup", "03-09 10:00-10:30 Standup",
          "03-10 10:00-10:30 Standup", "03-11 15:00-16:00 Late standup",
          "03-12 10:00-10:30 Standup with Ana", "03-14 10:00-10:30 Standup",
          "03-15 12:00-12:30 Lunch standup", "03-16 12:00-12:30 Lunch standup",
          "03-17 12:00-12:30 Lunch standup"}},
        // Days from the 9th: the changes moved elsewhere keep their times, the one that
        // stood at the old time becomes a day with its own title.
        {"daily, whole days from the 9th",
         dailyStandup,
         at("2024-03-09", 9),
         wholeDay,
         {"03-04 09:00-10:00 Standup", "03-06 08:00-09:00 Early standup",
          "03-07 09:00-10:00 Standup", "03-08 09:00-10:00 Standup", "03-09..03-09 Standup",
          "03-10..03-10 Standup", "03-11 15:00-16:00 Late standup", "03-12..03-12 Standup with Ana",
          "03-14..03-14 Standup", "03-15 12:00-12:30 Lunch standup",
          "03-16 12:00-12:30 Lunch standup", "03-17 12:00-12:30 Lunch standup"}},
        // From the first occurrence the series is edited in place, its changes kept.
        {"daily, an hour later and half as long from the first",
         dailyStandup,
         at("2024-03-04", 9),
         hourLaterHalfAsLong,
         {"03-04 10:00-10:30 Standup", "03-06 08:00-09:00 Early standup",
          "03-07 10:00-10:30 Standup", "03-08 10:00-10:30 Standup", "03-09 10:00-10:30 Standup",
          "03-10 10:00-10:30 Standup", "03-11 15:00-16:00 Late standup",
          "03-12 10:00-10:30 Standup with Ana", "03-14 10:00-10:30 Standup",
          "03-15 12:00-12:30 Lunch standup", "03-16 12:00-12:30 Lunch standup",
          "03-17 12:00-12:30 Lunch standup"}},
        {"weekly, nothing changed",
         weeklyReview,
         {},
         {},
         {"03-05 09:00-10:00 Review", "03-12 09:00-10:00 Review", "03-19 09:00-10:00 Review",
          "03-27 18:00-19:30 Wednesday review", "04-09 10:00-11:00 Review with board",
          "04-16 10:00-11:00 Review", "04-22 12:00-14:00 Monday review",
          "04-29 12:00-14:00 Monday review"}},
        {"weekly, retitled from 19 March",
         weeklyReview,
         at("2024-03-19", 9),
         retitle,
         {"03-05 09:00-10:00 Review", "03-12 09:00-10:00 Review", "03-19 09:00-10:00 Daily sync",
          "03-27 18:00-19:30 Wednesday review", "04-09 10:00-11:00 Review with board",
          "04-16 10:00-11:00 Daily sync", "04-22 12:00-14:00 Monday review",
          "04-29 12:00-14:00 Monday review"}},
        // Wednesdays an hour later from 20 March: 3 April is left out in place of the 2nd.
        {"weekly, to the next day an hour later from 19 March",
         weeklyReview,
         at("2024-03-19", 9),
         nextDayHourLater,
         {"03-05 09:00-10:00 Review", "03-12 09:00-10:00 Review", "03-20 10:00-11:00 Review",
          "03-27 18:00-19:30 Wednesday review", "04-10 11:00-12:00 Review with board",
          "04-17 11:00-12:00 Review", "04-22 12:00-14:00 Monday review",
          "04-29 12:00-14:00 Monday review"}},
        // A day later on the clock across its change, 23 hours: the later ones move by a
        // day and stay at 09:00.
        {"daily, to the next day across the clock change",
         springStandup,
         at("2024-03-30", 9),
         toSunday,
         {"03-25 09:00-10:00 Standup", "03-26 09:00-10:00 Standup", "03-27 09:00-10:00 Standup",
          "03-28 09:00-10:00 Standup", "03-29 09:00-10:00 Standup", "03-31 09:00-10:00 Standup",
          "04-01 09:00-10:00 Standup", "04-02 09:00-10:00 Standup",
          "04-03 09:00-10:00 Standup with Ana", "04-04 09:00-10:00 Standup",
          "04-06 09:00-10:00 Standup", "04-07 09:00-10:00 Standup", "04-08 09:00-10:00 Standup"}},
    };
    for (auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (auto& name : QDir(folder).entryList({"*.ics"}, QDir::Files))
            QFile::remove(folder + "/" + name);
        writeText(folder + "/series.ics", each.text);
        auto before = spring();
        ASSERT_FALSE(before.empty());
        auto uid = *before.front().externalId;
        bool fromFirst = !each.edit || each.occurrence == before.front().occurrenceDate;
        if (each.edit) {
            auto edited = std::find_if(before.begin(), before.end(), [&](const StoreEvent& event) {
                return event.occurrenceDate == each.occurrence;
            });
            ASSERT_NE(edited, before.end());
            each.edit(*edited);
            ASSERT_TRUE(store->save(*edited, EventSpan::futureEvents));
        }
        auto after = spring();
        EXPECT_EQ(occurrenceLines(after), each.expected);
        // The days before the edited occurrence keep the UID, the rest has the new one.
        for (auto& event : after)
            EXPECT_EQ(event.externalId == uid,
                      fromFirst || paris.day(*event.occurrenceDate) < paris.day(each.occurrence))
                << parisWall(*event.start, "MM-dd HH:mm");
        auto text = files();
        EXPECT_EQ(text.find("X-KEEP-ME:yes"), text.rfind("X-KEEP-ME:yes"));
        EXPECT_NE(text.find("X-KEEP-ME:yes"), std::string::npos);
    }
}

} // namespace
} // namespace norvalle
