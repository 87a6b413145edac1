/*
 * Checks how the app's own events join the calendar events already shown for a set of days.
 * OwnAgendaEvents::add cuts each own event into one piece per shown day, reads its times in its
 * zone, and settles with the copy links whether the event or its calendar copy is shown. The
 * copies have to be in the map before add is called, because it looks for them there and removes
 * those that no longer hold. The last test covers which calendars are hidden and how their events
 * are dropped from such a map.
 */
#include "app/model/agenda/OwnAgendaEvents.hpp"

#include "app/model/agenda/HiddenCalendars.hpp"
#include "tests/support/Day.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The zone defaults to Paris, which is also the device's zone in the fixture, so times come out as
// written unless a test gives another zone.
Event timed(std::string id, const char* from, const char* start, const char* to, const char* end,
            std::optional<std::string> zone = "Europe/Paris") {
    Event event;
    event.id = std::move(id);
    event.title = "Concert";
    event.startDate = day(from);
    event.startTime = start;
    event.endDate = day(to);
    event.endTime = end;
    event.tz = std::move(zone);
    return event;
}

// Both days are included: from 10 to 12 March covers three days. No times and no zone are set.
Event wholeDay(std::string id, const char* from, const char* to) {
    Event event;
    event.id = std::move(id);
    event.title = "Holidays";
    event.allDay = true;
    event.startDate = day(from);
    event.endDate = day(to);
    return event;
}

using Minutes = std::pair<std::int64_t, std::int64_t>;
// The two overloads bring the actual and the expected minutes into one pair, so a single
// comparison covers start and end.
Minutes span(const AgendaEvent& event) {
    return {event.start, event.end};
}
Minutes span(std::int64_t start, std::int64_t end) {
    return {start, end};
}

// Keyed by event id; a second event with an id already present would be ignored.
StampedMap<Event> stored(const std::vector<Event>& events) {
    StampedMap<Event> map;
    for (const Event& event : events)
        map.emplace(event.id, Stamped<Event>(event, "2025-01-01T00:00:00.000Z", "mac-00000000"));
    return map;
}

// A calendar event of a system calendar on `on`.
AgendaEvent calendarEvent(const char* identifier, std::optional<std::string> externalId,
                          CalendarDate on, std::string calendarId = "cal-work") {
    // Title and times are left out, since these tests tell the events apart by identifier, uid,
    // day and calendar.
    AgendaEvent event;
    event.id = std::string(identifier) + "-piece";
    event.eventIdentifier = identifier;
    event.externalId = std::move(externalId);
    event.day = on;
    event.calendarId = std::move(calendarId);
    return event;
}

class OwnAgendaEventsTest : public ::testing::Test {
public:
    OwnEventTimes times{DayBridge("Europe/Paris")};
    // Monday to Sunday. Only days in this list can receive pieces.
    std::vector<CalendarDate> week = {day("2025-03-10"), day("2025-03-11"), day("2025-03-12"),
                                      day("2025-03-13"), day("2025-03-14"), day("2025-03-15"),
                                      day("2025-03-16")};
};

TEST_F(OwnAgendaEventsTest, AnEventOverMidnightGivesOnePiecePerDay) {
    OwnAgendaEvents::EventsByDay shown;
    OwnAgendaEvents::add(shown, week,
                         stored({timed("own-1", "2025-03-11", "22:00", "2025-03-12", "02:00")}), {},
                         times);
    ASSERT_EQ(shown.size(), 2u);
    const AgendaEvent& first = shown.at(day("2025-03-11")).at(0);
    const AgendaEvent& second = shown.at(day("2025-03-12")).at(0);
    // The first piece runs from 22:00 (minute 1320) to the end of the day (1440), the second from
    // midnight to 02:00 (minute 120).
    EXPECT_EQ(span(first), span(1320, 1440));
    EXPECT_EQ(span(second), span(0, 120));
    // 22:00 in Paris on 11 March 2025 is 21:00 UTC.
    EXPECT_EQ(first.id, "own-1-1741726800.0-2025-03-11");
    // Both ids carry the start of the whole event, not that of the piece, so the day at the end is
    // what keeps them apart.
    EXPECT_EQ(second.id, "own-1-1741726800.0-2025-03-12");
    EXPECT_EQ(first.eventIdentifier, "own-1");
    EXPECT_EQ(first.calendarId, "norvalle");
    EXPECT_FALSE(first.externalId);
    EXPECT_TRUE(first.isEditable);
    EXPECT_FALSE(first.isRecurring);
}

TEST_F(OwnAgendaEventsTest, AWholeDayEventCoversEachOfItsDaysAndEndsAtMidnight) {
    OwnAgendaEvents::EventsByDay shown;
    OwnAgendaEvents::add(shown, week, stored({wholeDay("own-2", "2025-03-10", "2025-03-12")}), {},
                         times);
    // An end taken as the first day after the event would give two days here.
    ASSERT_EQ(shown.size(), 3u);
    for (const char* text : {"2025-03-10", "2025-03-11", "2025-03-12"}) {
        const AgendaEvent& piece = shown.at(day(text)).at(0);
        EXPECT_TRUE(piece.isAllDay) << text;
        EXPECT_EQ(piece.start, 0) << text;
    }
    EXPECT_EQ(shown.at(day("2025-03-11")).at(0).end, 1440);
    // The last piece both starts and ends at 0, so its length does not show that it fills a day;
    // isAllDay does.
    EXPECT_EQ(shown.at(day("2025-03-12")).at(0).end, 0) << "the last day ends at the end's minute";
}

TEST_F(OwnAgendaEventsTest, OnlyTheShownDaysGetPiecesAndNoDayGetsNone) {
    OwnAgendaEvents::EventsByDay shown;
    // One event spans all of March around the single day asked for, the other is over five days
    // before it.
    const auto events = stored({wholeDay("long", "2025-03-01", "2025-03-31"),
                                timed("before", "2025-03-09", "10:00", "2025-03-09", "11:00")});
    OwnAgendaEvents::add(shown, {day("2025-03-14")}, events, {}, times);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-14")).size(), 1u);
    OwnAgendaEvents::EventsByDay year;
    OwnAgendaEvents::add(year, {}, events, {}, times);
    // With no days to show, add leaves the map without any entry, not even an empty one.
    EXPECT_TRUE(year.empty());
}

TEST_F(OwnAgendaEventsTest, ATimedEventIsReadInItsOwnZoneAndAnUnknownZoneIsTheDevices) {
    OwnAgendaEvents::EventsByDay shown;
    // Tokyo is nine hours ahead of UTC and Paris one hour in mid-March, so 09:00 there is minute
    // 60 here. The unknown zone falls back to Paris and keeps 09:00 as minute 540.
    OwnAgendaEvents::add(
        shown, week,
        stored({timed("tokyo", "2025-03-12", "09:00", "2025-03-12", "10:00", "Asia/Tokyo"),
                timed("nowhere", "2025-03-13", "09:00", "2025-03-13", "10:00", "Mars/Olympus"),
                timed("unread", "2025-03-14", "9h", "2025-03-14", "10:00")}),
        {}, times);
    const AgendaEvent& tokyo = shown.at(day("2025-03-12")).at(0);
    EXPECT_EQ(span(tokyo), span(60, 120)) << "09:00 in Tokyo is 01:00 in Paris";
    const AgendaEvent& nowhere = shown.at(day("2025-03-13")).at(0);
    EXPECT_EQ(nowhere.start, 540);
    EXPECT_EQ(shown.at(day("2025-03-14")).at(0).start, 0)
        << "a time that does not read is midnight";
}

TEST_F(OwnAgendaEventsTest, AnEventShownThroughItsCopyIsNotAddedTwice) {
    const auto events = stored({timed("by-link", "2025-03-11", "10:00", "2025-03-11", "11:00"),
                                timed("by-uid", "2025-03-12", "10:00", "2025-03-12", "11:00"),
                                timed("own", "2025-03-13", "10:00", "2025-03-13", "11:00")});
    // A copy that can be edited; the uid makes the second event recognisable by its calendar copy
    // although it has no link.
    StampedMap<Event> withUid = events;
    withUid.at("by-uid").value.copyUid = "uid-copy";
    CopyPass::Links links;
    links["by-link"] =
        CopyPass::Link{"local-copy", "cal-work", std::nullopt, std::nullopt, std::nullopt};
    // The link exists, but its copy is not among the shown events. A link alone must not suppress
    // the own event, or it would vanish from the agenda.
    links["own"] =
        CopyPass::Link{"not-shown", "cal-work", std::nullopt, std::nullopt, std::nullopt};
    OwnAgendaEvents::EventsByDay shown;
    // Put in before add runs. This copy is matched by identifier through the link, the next one by
    // its uid only.
    shown[day("2025-03-11")].push_back(
        calendarEvent("local-copy", std::nullopt, day("2025-03-11")));
    shown[day("2025-03-12")].push_back(calendarEvent("other", "uid-copy", day("2025-03-12")));
    OwnAgendaEvents::add(shown, week, withUid, links, times);
    // One event and not two: the calendar copy stays and the own event is left out.
    EXPECT_EQ(shown.at(day("2025-03-11")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-12")).size(), 1u);
    ASSERT_EQ(shown.at(day("2025-03-13")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-13")).at(0).eventIdentifier, "own")
        << "a copy that is not shown leaves its own event in";
}

// A copy that stands where its own event stood before a move, or whose own event is gone,
// is not shown: the move or the removal is not written to its calendar yet, or was let go.
// The own event is shown where it now stands; a copy agreed where it stands still stands
// in for its own event.
TEST_F(OwnAgendaEventsTest, ACopyLeftBehindByAMoveOrARemovalIsNotShown) {
    const auto events = stored({timed("moved", "2025-03-11", "12:00", "2025-03-11", "13:00"),
                                timed("agreed", "2025-03-12", "10:00", "2025-03-12", "11:00"),
                                timed("let-go", "2025-03-14", "12:00", "2025-03-14", "13:00")});
    // Both sides of the agreement get the same moment, which is the plain case of a copy standing
    // where its event stands.
    const auto agreedAt = [](const char* on, const char* time) {
        const BookingFollow::Moment moment{day(on), std::string(time)};
        return BookingFollow::Agreement{moment, moment};
    };
    CopyPass::Links links;
    // Agreed at 10:00 while the event now starts at 12:00, so the copy must go and the event
    // appear at minute 720.
    links["moved"] = CopyPass::Link{"copy-moved", "cal-work", std::nullopt,
                                    agreedAt("2025-03-11", "10:00"), std::nullopt};
    // The agreed moment is still the event's start, so this copy remains and the event is not
    // added beside it.
    links["agreed"] = CopyPass::Link{"copy-agreed", "cal-work", std::nullopt,
                                     agreedAt("2025-03-12", "10:00"), std::nullopt};
    // No stored event has this id, so nothing takes the place of the copy when it is removed.
    links["cancelled"] = CopyPass::Link{"copy-cancelled", "cal-work", std::nullopt,
                                        agreedAt("2025-03-13", "10:00"), std::nullopt};
    // A move let go: the booking's new moment agreed with the copy's old one.
    BookingFollow::Agreement letGo = agreedAt("2025-03-14", "10:00");
    // The two sides now differ: 12:00 for the booking and 10:00 for the copy. The booking's side
    // matches the event, so only the copy's side shows that the copy stands at an old time.
    letGo.booking.time = "12:00";
    links["let-go"] = CopyPass::Link{"copy-let-go", "cal-work", std::nullopt, letGo, std::nullopt};
    OwnAgendaEvents::EventsByDay shown;
    // The four copies differ only in identifier and day and carry no time, so what is kept or
    // dropped follows from the links and the stored events.
    shown[day("2025-03-11")].push_back(
        calendarEvent("copy-moved", std::nullopt, day("2025-03-11")));
    shown[day("2025-03-12")].push_back(
        calendarEvent("copy-agreed", std::nullopt, day("2025-03-12")));
    shown[day("2025-03-13")].push_back(
        calendarEvent("copy-cancelled", std::nullopt, day("2025-03-13")));
    shown[day("2025-03-14")].push_back(
        calendarEvent("copy-let-go", std::nullopt, day("2025-03-14")));
    OwnAgendaEvents::add(shown, week, events, links, times);

    ASSERT_EQ(shown.at(day("2025-03-11")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-11")).at(0).eventIdentifier, "moved");
    EXPECT_EQ(shown.at(day("2025-03-11")).at(0).start, 720) << "where it stands now";
    ASSERT_EQ(shown.at(day("2025-03-12")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-12")).at(0).eventIdentifier, "copy-agreed");
    // The copy is taken out but the day keeps its entry; at() would throw if the day had been
    // removed.
    EXPECT_TRUE(shown.at(day("2025-03-13")).empty());
    ASSERT_EQ(shown.at(day("2025-03-14")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-14")).at(0).eventIdentifier, "let-go");
}

TEST(HiddenCalendars, AHiddenAccountHidesItsCalendarsButNeverTheMainAgenda) {
    std::vector<CalendarAccount> accounts = {
        {"home",
         "Home",
         AccountKind::other,
         {{"cal-family", "Family", {}, true}, {"cal-work", "Work", {}, true}}},
        {"school", "School", AccountKind::other, {{"cal-school", "School", {}, false}}}};
    // cal-school is hidden by itself, and the hidden account adds cal-family. cal-work belongs to
    // that account too but is the main agenda, so it is left out of the set.
    EXPECT_EQ(HiddenCalendars::ids({"cal-school"}, {"home"}, accounts, std::string("cal-work")),
              (std::set<std::string>{"cal-family", "cal-school"}));
    // The main agenda stays visible even when it is named directly among the hidden calendars.
    EXPECT_EQ(HiddenCalendars::ids({"cal-work"}, {}, accounts, std::string("cal-work")),
              std::set<std::string>{});

    OwnAgendaEvents::EventsByDay shown;
    shown[day("2025-03-11")] = {calendarEvent("a", std::nullopt, day("2025-03-11"), "cal-family")};
    shown[day("2025-03-12")] = {calendarEvent("b", std::nullopt, day("2025-03-12"), "cal-work"),
                                calendarEvent("c", std::nullopt, day("2025-03-12"), "cal-family")};
    // Removes single events from each day. On 12 March the event of cal-work has to survive next
    // to the one that is dropped.
    HiddenCalendars::drop(shown, {"cal-family"});
    EXPECT_TRUE(shown.at(day("2025-03-11")).empty()) << "the day keeps its entry";
    ASSERT_EQ(shown.at(day("2025-03-12")).size(), 1u);
    EXPECT_EQ(shown.at(day("2025-03-12")).at(0).eventIdentifier, "b");
}

} // namespace
} // namespace norvalle
