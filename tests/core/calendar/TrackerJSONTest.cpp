/*
 * Checks how trackers, rules and schedules are written to JSON and read back. Golden forms pin the
 * written text, and further cases cover defaults, nulls and unknown keys. Failures come as three
 * error types: JSONDecodingError for a wrong shape, CoreError for malformed dates and durations,
 * and EngineError for an unknown schedule type.
 */
#include "core/calendar/TrackerJSON.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const std::string onceRule = R"({"schedule":{"type":"once"},"mode":"task"})";
// A start date and a rule are enough to read a tracker. Tests that vary one key start from this
// text, so a difference can come from that key alone.
const std::string minimal = R"({"startDate":"2025-01-01","rule":)" + onceRule + "}";

// Fills the optional fields as well, so the golden form shows each key. The state is not the
// default one, and the negative lead time shows that its sign survives.
Tracker fullTracker() {
    Tracker tracker;
    tracker.id = "t7";
    tracker.entryId = "dentist";
    tracker.title = "Dentist";
    tracker.category = "health";
    tracker.contactId = "c1";
    tracker.groupId = "g1";
    tracker.forWhom = "Léa";
    tracker.startDate = day("2024-06-01");
    tracker.state = TrackerState::paused;
    tracker.rule = Rule{Schedule::interval(DateDuration::make(0, 6, 0, 0)), Mode::appointment, 10};
    tracker.leadTimeDays = -3;
    tracker.note = "ask about x-ray";
    return tracker;
}

TEST(TrackerJSON, GoldenForms) {
    expectJSONForm(fullTracker(), R"({"id":"t7","entryId":"dentist","title":"Dentist",
        "category":"health","contactId":"c1","groupId":"g1","forWhom":"Léa",
        "startDate":"2024-06-01","state":"paused",
        "rule":{"schedule":{"type":"interval","every":"P6M"},"mode":"appointment",
                "typicalWaitDays":10},
        "leadTimeDays":-3,"note":"ask about x-ray"})");
    // Optional fields that are not set are left out instead of being written as null, while a
    // typical wait of 0 is still written.
    expectJSONForm(onceTask(), R"({"id":"t1","title":"Thing","category":"other",
        "startDate":"2025-01-01","state":"active",
        "rule":{"schedule":{"type":"once"},"mode":"task","typicalWaitDays":0}})");
}

TEST(TrackerJSON, MissingKeysReadAsTheirDefaults) {
    const Tracker tracker = JSONValue::parse(minimal).decoded<Tracker>();
    // Title and state are not assigned here, so the reader's defaults for them must equal those of
    // a newly built Tracker.
    Tracker expected;
    expected.id = "tracker";
    expected.category = "other";
    expected.startDate = day("2025-01-01");
    expected.rule = Rule{Schedule::once(), Mode::task, 0};
    EXPECT_EQ(tracker, expected);
    // Defaults are written out in full: the short text comes back with id, title, category and
    // state added, even though the title is empty.
    EXPECT_EQ(keysOf(toJSON(tracker)),
              (std::set<std::string>{"id", "title", "category", "startDate", "state", "rule"}));
    EXPECT_EQ(keysOf(toJSON(tracker.rule)),
              (std::set<std::string>{"schedule", "mode", "typicalWaitDays"}));
}

// Covers the tracker keys that have a default or may be absent. The start date is left out because
// a null there is an error.
TEST(TrackerJSON, NullReadsLikeMissing) {
    for (const char* key : {"id", "entryId", "title", "category", "contactId", "groupId", "forWhom",
                            "state", "leadTimeDays", "note"}) {
        // Parsing afresh for each key keeps the nulls of earlier rounds from piling up.
        JSONValue json = JSONValue::parse(minimal);
        json.set(key, nullptr);
        const Tracker tracker = json.decoded<Tracker>();
        EXPECT_EQ(tracker, JSONValue::parse(minimal).decoded<Tracker>()) << key;
    }
    JSONValue rule = JSONValue::parse(onceRule);
    rule.set("typicalWaitDays", nullptr);
    EXPECT_EQ(rule.decoded<Rule>().typicalWaitDays, 0);
}

// Foreign keys are tolerated at all three levels: in the tracker, its rule and its schedule.
TEST(TrackerJSON, UnknownKeysAreIgnored) {
    expectReadsAs<Tracker>(
        R"({"startDate":"2025-01-01","colour":"red","rule":{"schedule":{"type":"once","x":1},
            "mode":"task","extra":true}})",
        R"({"id":"tracker","title":"","category":"other","startDate":"2025-01-01",
            "state":"active","rule":{"schedule":{"type":"once"},"mode":"task",
            "typicalWaitDays":0}})");
}

TEST(TrackerJSON, ShapeErrorsNameTheKey) {
    using Kind = JSONDecodingError::Kind;
    // A missing key and a null one are told apart: keyNotFound against valueNotFound. Enum texts
    // are case-sensitive, so "Active" has the right type but counts as corrupted data. The error
    // names the innermost key, such as mode and not rule, and the name is empty when the root
    // itself has the wrong type.
    expectKeyedErrors<Tracker>({
        {R"({"startDate":"2025-01-01"})", Kind::keyNotFound, "rule"},
        {R"({"startDate":null,"rule":)" + onceRule + "}", Kind::valueNotFound, "startDate"},
        {R"({"startDate":"2025-01-01","state":"Active","rule":)" + onceRule + "}",
         Kind::dataCorrupted, "state"},
        {R"({"startDate":"2025-01-01","title":7,"rule":)" + onceRule + "}", Kind::typeMismatch,
         "title"},
        {R"({"startDate":"2025-01-01","leadTimeDays":"3","rule":)" + onceRule + "}",
         Kind::typeMismatch, "leadTimeDays"},
        {R"({"startDate":"2025-01-01","rule":{"schedule":{"type":"once"},"mode":"visit"}})",
         Kind::dataCorrupted, "mode"},
        {R"({"startDate":"2025-01-01","rule":{"schedule":{"type":"once"}}})", Kind::keyNotFound,
         "mode"},
        {R"({"startDate":"2025-01-01","rule":{"schedule":{"type":"anchor","anchor":"a",
            "renew":"yes"},"mode":"task"}})",
         Kind::typeMismatch, "renew"},
        {R"(["not an object"])", Kind::typeMismatch, ""},
    });
}

TEST(TrackerJSON, MalformedDateTextsFailWithCoreError) {
    // The month needs two digits, and the error carries the date text exactly as it was given.
    EXPECT_EQ(coreError<Tracker>(R"({"startDate":"2025-1-01","rule":)" + onceRule + "}"),
              CoreError::invalidDate("2025-1-01"));
}

TEST(ScheduleJSON, GoldenForms) {
    // Weeks stay weeks: the text is P2W, not P14D.
    expectJSONForm(Schedule::interval(DateDuration::make(0, 0, 2, 0)),
                   R"({"type":"interval","every":"P2W"})");
    expectJSONForm(Schedule::seasonal({11, 15}, {2, 28}),
                   R"({"type":"seasonal","start":"11-15","end":"02-28"})");
    // The last argument of make negates the duration, which puts the sign in front of the P.
    expectJSONForm(Schedule::anchor("exam", DateDuration::make(0, 0, 0, 14, true), true),
                   R"({"type":"anchor","anchor":"exam","offset":"-P14D","renew":true})");
    expectJSONForm(Schedule::once(), R"({"type":"once"})");
}

TEST(ScheduleJSON, ReadingDefaultsAndForeignKeys) {
    // A missing offset reads as a zero duration and a missing renew as false; null gives the same
    // result, and both are written out afterwards.
    expectReadsAs<Schedule>(R"({"type":"anchor","anchor":"exam"})",
                            R"({"type":"anchor","anchor":"exam","offset":"P0D","renew":false})");
    expectReadsAs<Schedule>(R"({"type":"anchor","anchor":"exam","offset":null,"renew":null})",
                            R"({"type":"anchor","anchor":"exam","offset":"P0D","renew":false})");
    // The key "every" belongs to interval schedules, so another type ignores it like an unknown
    // key.
    expectReadsAs<Schedule>(R"({"type":"once","every":"P1D"})", R"({"type":"once"})");
}

TEST(ScheduleJSON, Errors) {
    // Which keys are required depends on the type: an interval needs its length, a season both
    // ends, and an anchor schedule the anchor's name. The type itself has no default.
    EXPECT_EQ(decodingError<Schedule>(R"({"type":"interval"})").kind,
              JSONDecodingError::Kind::keyNotFound);
    EXPECT_EQ(decodingError<Schedule>(R"({"type":"seasonal","start":"11-15"})").kind,
              JSONDecodingError::Kind::keyNotFound);
    EXPECT_EQ(decodingError<Schedule>(R"({"type":"anchor","offset":"P1D"})").kind,
              JSONDecodingError::Kind::keyNotFound);
    EXPECT_EQ(decodingError<Schedule>(R"({"every":"P1D"})").kind,
              JSONDecodingError::Kind::keyNotFound);
    // Type names are case-sensitive. An unknown one raises an EngineError instead of a decoding
    // error, and it reaches the caller in that form even from inside a tracker's rule.
    EXPECT_EQ(engineError<Schedule>(R"({"type":"Interval","every":"P1D"})"),
              EngineError::unsupportedSchedule("Interval"));
    EXPECT_EQ(engineError<Tracker>(R"({"startDate":"2025-01-01","rule":{"schedule":
                  {"type":"weekly"},"mode":"task"}})"),
              EngineError::unsupportedSchedule("weekly"));
    // A season has no year, so 29 February is refused. The error text is "2-29" without the
    // leading zero, so it is not a copy of the input.
    EXPECT_EQ(coreError<Schedule>(R"({"type":"seasonal","start":"11-15","end":"02-29"})"),
              CoreError::invalidDate("2-29"));
    // ISO 8601 durations put years before months, so the reversed order is malformed.
    EXPECT_EQ(coreError<Schedule>(R"({"type":"interval","every":"P1M1Y"})"),
              CoreError::invalidDuration("P1M1Y"));
}

} // namespace
} // namespace norvalle
