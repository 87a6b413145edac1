/*
 * Checks how calendar events get their times: where a new event starts, how clicks and drags on a
 * day grid become starts and ranges, and how the editor's fields become an Event. Times are
 * minutes from midnight, so 540 is 09:00 and 1440 is the end of the day, while the grid's bounds
 * are passed as whole hours. An EventStart pairs minutes with a date and can run over into another
 * day; an EventSlot is a pair of minutes within one day.
 */
#include "core/calendar/EventSlot.hpp"
#include "core/calendar/EventStart.hpp"
#include "core/records/Event.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace norvalle {
namespace {

// Gives consecutive days beginning with first, or an empty list when count is zero or less. The
// tables use 7 for a week and 42 for a month grid.
std::vector<CalendarDate> daysFrom(const char* first, int count) {
    std::vector<CalendarDate> days;
    for (int index = 0; index < count; ++index) {
        days.push_back(day(first).addingDays(index));
    }
    return days;
}

TEST(EventStart, NewEventOnTheShownPeriodOrAtTheNextHour) {
    const CalendarDate today = day("2024-03-06");
    const auto thisWeek = daysFrom("2024-03-04", 7);
    struct Case {
        const char* name;
        std::int64_t now;
        std::vector<CalendarDate> days;
        bool isMonth;
        EventStart expected;
    };
    // When today is shown, the next full hour is used: 860 is 14:20, which gives 900. At 370 the
    // next hour, 420, lies before the grid and is raised to 8 * 60 = 480. At 1145 it is 1200,
    // which equals the end of the grid, so the event goes to the next day at 540, the last
    // argument. The month grid from 2024-03-25 holds both April 1 and May 1; the earlier one is
    // expected.
    const Case cases[] = {
        {"14:20 this week", 860, thisWeek, false, {today, 900}},
        {"06:10: the start hour wins", 370, thisWeek, false, {today, 480}},
        {"19:05: 20:00 is not before the end", 1145, thisWeek, false, {day("2024-03-07"), 540}},
        {"23:30", 1410, thisWeek, false, {day("2024-03-07"), 540}},
        {"another week: its Monday",
         860,
         daysFrom("2024-03-11", 7),
         false,
         {day("2024-03-11"), 540}},
        {"another month: its 1st", 860, daysFrom("2024-03-25", 42), true, {day("2024-04-01"), 540}},
        {"month grid without a 1st",
         860,
         daysFrom("2024-04-02", 7),
         true,
         {day("2024-04-02"), 540}},
        {"this month", 860, daysFrom("2024-02-26", 42), true, {today, 900}},
        {"year view", 860, {}, false, {today, 900}},
        {"year view late", 1200, {}, false, {day("2024-03-07"), 540}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventStart::forNewEvent(today, c.now, 8, 20, c.days, c.isMonth, 540), c.expected)
            << c.name;
    }
}

TEST(EventStart, EndKeepsTheLength) {
    struct Case {
        EventStart start, end, newStart, expected;
    };
    // In the first case 23:00 to 01:00 is 120 minutes, and 1350 + 120 = 1470 lands at minute 30 of
    // the next day. The second case ends before it starts, so its length counts as zero. In the
    // last case the new end is minute -1420 counted from 1970, which must split into day -1 and
    // minute 20; division truncating toward zero would leave a negative minute.
    const Case cases[] = {
        {{day("2024-03-06"), 1380},
         {day("2024-03-07"), 60},
         {day("2024-03-06"), 1350},
         {day("2024-03-07"), 30}},
        {{day("2024-03-06"), 600},
         {day("2024-03-06"), 540},
         {day("2024-03-08"), 700},
         {day("2024-03-08"), 700}},
        // Before 1970 the day numbers are negative; the minutes stay within a day.
        {{day("1960-01-01"), 1430},
         {day("1960-01-02"), 10},
         {day("1960-01-01"), 1435},
         {day("1960-01-02"), 15}},
        {{day("1969-12-31"), 0},
         {day("1969-12-31"), 30},
         {day("1969-12-30"), 1430},
         {day("1969-12-31"), 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventStart::endKeepingLength(c.start, c.end, c.newStart), c.expected)
            << c.newStart.date.description() << " " << c.newStart.minutes;
    }
}

TEST(EventSlot, ClickSnappedAndDroppedStarts) {
    // The third argument is the event's length. 587 falls to the half hour 570, and 1180 is held
    // at 1200 - 60 = 1140 so that the event ends with the grid. A length of 780 exceeds the grid's
    // 720 minutes, and then the first hour wins.
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, 587), 570);
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, 430), 480);
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, 1180), 1140);
    EXPECT_EQ(EventSlot::clickStart(8, 20, 780, 700), 480);
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, 599.9), 570); // the half-hour grid, never rounded up

    // 587 is 39.13 steps of 15, so it snaps to 39 * 15 = 585. A drop takes the grab offset off
    // first: 640 - 25 = 615.
    EXPECT_EQ(EventSlot::snappedStart(8, 20, 60, 15, 587), 585);
    EXPECT_EQ(EventSlot::snappedStart(8, 20, 60, 15, 592.5), 600); // halves away from zero
    EXPECT_EQ(EventSlot::snappedStart(8, 20, 60, 15, 1190), 1140);
    EXPECT_EQ(EventSlot::dropStart(8, 20, 60, 15, 640, 25), 615);

    EXPECT_DOUBLE_EQ(EventSlot::grabOffset(600, 60, 625.5), 25.5);
    EXPECT_DOUBLE_EQ(EventSlot::grabOffset(600, 60, 660), 60);
    EXPECT_DOUBLE_EQ(EventSlot::grabOffset(600, 60, 661), 0);
    EXPECT_DOUBLE_EQ(EventSlot::grabOffset(600, 60, 599), 0);
}

TEST(EventSlot, DragRangeOverEmptyGrid) {
    struct Case {
        double press, current;
        EventSlot expected;
    };
    // 652 is 43.47 steps, so the end snaps to 43 * 15 = 645. Dragging up to 560 snaps the start to
    // 555 while the end stays at 600 + 15 = 615, one step after the pressed slot's start.
    const Case cases[] = {
        {607, 652, {600, 645}}, // press snaps down, pointer to the nearest quarter
        {607, 560, {555, 615}}, // upwards keeps the pressed slot
        {607, 607, {600, 615}}, // one step
        {1199, 1199, {1185, 1200}},
        {1230, 1250, {1185, 1200}}, // never starts after 19:45 nor ends after 20:00
        {300, 200, {480, 495}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventSlot::dragRange(8, 20, 15, c.press, c.current), c.expected)
            << c.press << " → " << c.current;
    }
}

TEST(EventSlot, MovedAndResized) {
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 15, 7), (EventSlot{600, 660}));
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 15, -7), (EventSlot{600, 660}));
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 15, 8), (EventSlot{615, 675}));
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 15, -400), (EventSlot{480, 540}));
    EXPECT_EQ(EventSlot::moved(1200, 180, 8, 23, 15, 120), (EventSlot{1260, 1440}));
    EXPECT_EQ(EventSlot::moved(1000, 180, 8, 20, 15, 300), (EventSlot{1185, 1365}));
    EXPECT_EQ(EventSlot::moved(0, 1000, 8, 20, 15, 600), (EventSlot{440, 1440}))
        << "a long event moved down ends at midnight, before the first hour's start";

    // 605 snaps to 600, which would leave no length, so the end becomes the start plus one step.
    EXPECT_EQ(EventSlot::resizedEnd(600, 15, 605), 615);
    EXPECT_EQ(EventSlot::resizedEnd(600, 15, 652), 645);
    EXPECT_EQ(EventSlot::resizedEnd(600, 15, 1500), 1440);
}

TEST(EventSlot, NonFiniteMinutesAndZeroStepsStayDefined) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, nan), 480);
    EXPECT_EQ(EventSlot::clickStart(8, 20, 60, infinity), 1140);
    EXPECT_EQ(EventSlot::snappedStart(8, 20, 60, 0, 601), 601);
    EXPECT_EQ(EventSlot::snappedStart(8, 20, 60, 15, -infinity), 480);
    // A NaN offset counts as 0, so 640 itself is snapped, to 43 * 15 = 645.
    EXPECT_EQ(EventSlot::dropStart(8, 20, 60, 15, 640, nan), 645);
    EXPECT_EQ(EventSlot::dragRange(8, 20, 0, nan, infinity), (EventSlot{480, 1200}));
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 0, nan), (EventSlot{600, 660}));
    EXPECT_EQ(EventSlot::moved(600, 60, 8, 20, 15, infinity), (EventSlot{1185, 1245}));
    // A step of zero or less acts as 1, so the earliest end is 600 + 1.
    EXPECT_EQ(EventSlot::resizedEnd(600, -5, nan), 601);
    EXPECT_DOUBLE_EQ(EventSlot::grabOffset(600, 60, nan), 0);
}

TEST(EventSlot, JSONForms) {
    const EventSlot slot{600, 645};
    EXPECT_EQ(JSONValue::encoding(slot).canonicalText(), R"({"from":600,"to":645})");
    EXPECT_EQ(JSONValue::encoding(slot).decoded<EventSlot>(), slot);
    EXPECT_THROW(JSONValue::parse(R"({"from":600})").decoded<EventSlot>(), JSONDecodingError);

    const EventStart start{day("2024-03-06"), 900};
    EXPECT_EQ(JSONValue::encoding(start).canonicalText(), R"({"date":"2024-03-06","minutes":900})");
    EXPECT_EQ(JSONValue::encoding(start).decoded<EventStart>(), start);
    EXPECT_THROW(JSONValue::parse(R"({"minutes":900})").decoded<EventStart>(), JSONDecodingError);
    EXPECT_THROW(JSONValue::parse(R"({"date":"2024-03-06","minutes":9.5})").decoded<EventStart>(),
                 JSONDecodingError);
}

TEST(EventFromEditor, TimedEventTrimsAndKeepsTheMinimumLength) {
    // 540 to 545 is five minutes, but the last argument asks for at least 15, so the end becomes
    // 555, or 09:15. The title is trimmed and a blank place becomes an empty optional, while the
    // fourth text keeps its spaces and line break.
    const Event event =
        Event::fromEditor("e1", "  Dentist \t\n", "   ", std::string(" bring card \n"), false,
                          {day("2024-03-06"), 540}, {day("2024-03-06"), 545}, "Europe/Paris", 15);
    const Event expected{"e1",    "Dentist",         std::nullopt, " bring card \n",
                         false,   day("2024-03-06"), "09:00",      day("2024-03-06"),
                         "09:15", "Europe/Paris",    std::nullopt};
    EXPECT_EQ(event, expected);
    EXPECT_TRUE(event.isValid());

    const Event placed =
        Event::fromEditor("e2", "Run", " Park \n", std::nullopt, false, {day("2024-03-06"), 600},
                          {day("2024-03-06"), 700}, "UTC", 15);
    EXPECT_EQ(placed.place, "Park");
    EXPECT_EQ(placed.endTime, "11:40");
    // A blank title stays empty (and the event is then not valid).
    EXPECT_FALSE(Event::fromEditor("e3", " \n", "", std::nullopt, false, {day("2024-03-06"), 600},
                                   {day("2024-03-06"), 700}, "UTC", 15)
                     .isValid());
}

TEST(EventFromEditor, EndsAtMidnightOnTheNextDayAndBefore1970) {
    const Event midnight =
        Event::fromEditor("e", "Late", "", std::nullopt, false, {day("1960-01-01"), 1410},
                          {day("1960-01-02"), 0}, "UTC", 15);
    EXPECT_EQ(midnight.startTime, "23:30");
    EXPECT_EQ(midnight.endDate, day("1960-01-02"));
    EXPECT_EQ(midnight.endTime, "00:00");

    // The one-minute event grows to 15 minutes: 1435 + 15 = 1450 is minute 10 of the next day, so
    // the end date must move as well.
    const Event pushed =
        Event::fromEditor("e", "Late", "", std::nullopt, false, {day("1969-12-31"), 1435},
                          {day("1969-12-31"), 1436}, "UTC", 15);
    EXPECT_EQ(pushed.endDate, day("1970-01-01"));
    EXPECT_EQ(pushed.endTime, "00:10");
}

TEST(EventFromEditor, AllDayEventHasNoTimes) {
    // An end date before the start is raised to the start date. The minutes and the zone are
    // dropped although they are passed in.
    const Event event =
        Event::fromEditor("e", "Trip", "", std::nullopt, true, {day("2024-03-06"), 600},
                          {day("2024-03-04"), 700}, "Europe/Paris", 15);
    const Event expected{"e",          "Trip",
                         std::nullopt, std::nullopt,
                         true,         day("2024-03-06"),
                         std::nullopt, day("2024-03-06"),
                         std::nullopt, std::nullopt,
                         std::nullopt};
    EXPECT_EQ(event, expected);
    EXPECT_TRUE(event.isValid());
    EXPECT_EQ(Event::fromEditor("e", "Trip", "", std::nullopt, true, {day("2024-03-06"), 0},
                                {day("2024-03-09"), 0}, "UTC", 15)
                  .endDate,
              day("2024-03-09"));
}

} // namespace
} // namespace norvalle
