/*
 * Checks the calendar event record in three respects: its JSON form, its validity rules and its
 * equality. Decoding refuses missing members and malformed dates or types, whereas isValid judges
 * how the fields of a finished event fit together. Most checks start from one valid timed event
 * and change a copy of it.
 */
#include "core/records/Event.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Returns a new event on each call, so a change made by one case cannot reach the next.
Event timed() {
    Event event;
    event.id = "e1";
    event.title = "Dentist";
    event.startDate = CalendarDate::fromComponents(2025, 3, 14);
    event.endDate = event.startDate;
    event.startTime = "09:30";
    event.endTime = "10:15";
    event.tz = "Europe/Paris";
    return event;
}

TEST(EventTest, MinimalAllDayEventRoundTrips) {
    // The keys stand in canonical order and unset optionals are left out, so the encoded text can
    // be compared with the input directly.
    const char* text = R"({"allDay":true,"endDate":"2025-03-14","id":"e1",)"
                       R"("startDate":"2025-03-14","title":"Fair"})";
    auto event = JSONValue::parse(text).decoded<Event>();
    EXPECT_TRUE(event.isValid());
    EXPECT_FALSE(event.place || event.note || event.startTime || event.endTime || event.tz ||
                 event.copyUid);
    EXPECT_EQ(JSONValue::encoding(event).canonicalText(), text);
    EXPECT_EQ(JSONValue::encoding(timed()).decoded<Event>(), timed());
}

TEST(EventTest, RefusesMalformedRecords) {
    const char* failing[] = {
        R"({"id":"e","title":"t","allDay":true,"startDate":"14.3.2025","endDate":"2025-03-14"})",
        R"({"id":"e","title":"t","allDay":"yes","startDate":"2025-03-14","endDate":"2025-03-14"})",
        R"({"id":"e","allDay":true,"startDate":"2025-03-14","endDate":"2025-03-14"})",
        R"({"id":"e","title":"t","allDay":true,"startDate":"2025-03-14"})",
    };
    for (const char* text : failing) {
        // The wide exception type covers both the date text and the JSON structure, without fixing
        // which error each of them raises.
        EXPECT_THROW(JSONValue::parse(text).decoded<Event>(), std::exception) << text;
    }
}

TEST(EventTest, Validity) {
    struct Case {
        const char* name;
        void (*change)(Event&);
        bool valid;
    };
    // Times and a time zone belong to timed events, and an all-day event with even one of them
    // left is invalid. A title must not be empty, but it is not trimmed first, so one space
    // passes.
    const Case cases[] = {
        {"timed", [](Event&) {}, true},
        {"timed without tz", [](Event& e) { e.tz.reset(); }, false},
        {"timed marked all-day", [](Event& e) { e.allDay = true; }, false},
        {"end before start", [](Event& e) { e.endDate = e.startDate.addingDays(-1); }, false},
        {"empty title", [](Event& e) { e.title = ""; }, false},
        {"title of one space", [](Event& e) { e.title = " "; }, true},
        {"all-day",
         [](Event& e) {
             e.allDay = true;
             e.startTime.reset();
             e.endTime.reset();
             e.tz.reset();
         },
         true},
        {"all-day with a start time",
         [](Event& e) {
             e.allDay = true;
             e.endTime.reset();
             e.tz.reset();
         },
         false},
    };
    for (const Case& c : cases) {
        Event event = timed();
        c.change(event);
        EXPECT_EQ(event.isValid(), c.valid) << c.name;
    }
}

TEST(EventTest, CopyUidTakesPartInEquality) {
    Event copied = timed();
    copied.copyUid = "uid-1";
    EXPECT_NE(timed(), copied);
    // Equal events must hash alike, or unordered containers would fail to find them.
    EXPECT_EQ(std::hash<Event>{}(timed()), std::hash<Event>{}(timed()));
}

} // namespace
} // namespace norvalle
