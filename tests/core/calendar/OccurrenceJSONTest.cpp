/*
 * Fixes the JSON forms of Occurrence and EngineInput in both directions, along with the errors for
 * bad text. Values are encoded and compared with golden texts in canonical form, then the golden
 * text is decoded and compared with the value. Wrong JSON shapes surface as JSONDecodingError,
 * while well-typed but impossible dates surface as CoreError.
 */
#include "core/calendar/OccurrenceJSON.hpp"

#include "core/calendar/EngineInputJSON.hpp"
#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(OccurrenceJSON, GoldenForms) {
    // Fills every key the null test below lists, so each one is written and read back at least
    // once. The mix need not make sense as history: a skipped outcome with a completion date still
    // passes through unchanged.
    Occurrence full = occurrenceWithId("o1");
    full.dueDate = day("2025-01-01");
    full.bookedOn = day("2024-12-01");
    full.appointmentDate = day("2025-01-03");
    // Times are carried as text here: "9h30" comes back as written and is not turned into "09:30".
    full.appointmentTime = "9h30";
    full.appointmentPlace = "Lyon";
    full.bookedAtExit = true;
    full.anchorValue = day("2024-01-01");
    full.snoozedUntil = day("2025-01-02");
    full.bookmarkedOn = day("2024-12-02");
    full.plannedDate = day("2025-01-04");
    full.plannedTime = "18:00";
    full.outcome = Outcome::skipped;
    full.completedOn = day("2025-01-05");
    full.note = "n";
    full.calendarEventUid = "uid";
    full.eventId = "e1";
    full.doneBy = "Sam";
    full.closes = "o0";
    expectJSONForm(full, R"({"id":"o1","dueDate":"2025-01-01","bookedOn":"2024-12-01",
        "appointmentDate":"2025-01-03","appointmentTime":"9h30","appointmentPlace":"Lyon",
        "bookedAtExit":true,"anchorValue":"2024-01-01","snoozedUntil":"2025-01-02",
        "bookmarkedOn":"2024-12-02","plannedDate":"2025-01-04","plannedTime":"18:00",
        "outcome":"skipped","completedOn":"2025-01-05","note":"n","calendarEventUid":"uid",
        "eventId":"e1","doneBy":"Sam","closes":"o0"})");

    // Absent optional fields leave no key behind, but bookedAtExit is written even when false.
    Occurrence done = occurrenceWithId("o2");
    done.outcome = Outcome::done;
    done.completedOn = day("2025-01-05");
    expectJSONForm(
        done, R"({"id":"o2","bookedAtExit":false,"outcome":"done","completedOn":"2025-01-05"})");
}

TEST(OccurrenceJSON, EveryKeyMayBeMissingOrNull) {
    // A missing id becomes the fixed text "occurrence", so two such entries would share an id.
    expectReadsAs<Occurrence>("{}", R"({"id":"occurrence","bookedAtExit":false})");
    // Kept by hand: a key left out here would simply count as missing and the test would still
    // pass, so a new field has to be added to this list.
    const char* keys[] = {"id",
                          "dueDate",
                          "bookedOn",
                          "appointmentDate",
                          "appointmentTime",
                          "appointmentPlace",
                          "bookedAtExit",
                          "anchorValue",
                          "snoozedUntil",
                          "bookmarkedOn",
                          "plannedDate",
                          "plannedTime",
                          "outcome",
                          "completedOn",
                          "note",
                          "calendarEventUid",
                          "eventId",
                          "doneBy",
                          "closes"};
    JSONValue allNull = JSONValue::object();
    for (const char* key : keys) {
        allNull.set(key, nullptr);
    }
    const Occurrence occurrence = allNull.decoded<Occurrence>();
    // Null and missing must give the same occurrence, including the fallback id and a false
    // bookedAtExit.
    EXPECT_EQ(occurrence, JSONValue::parse("{}").decoded<Occurrence>());
    EXPECT_TRUE(occurrence.isOpen());
}

TEST(OccurrenceJSON, Errors) {
    // Outcome names are case-sensitive. "Done" is a string, so the type is right and the error is
    // dataCorrupted, not typeMismatch.
    const JSONDecodingError outcome = decodingError<Occurrence>(R"({"outcome":"Done"})");
    EXPECT_EQ(outcome.kind, JSONDecodingError::Kind::dataCorrupted);
    EXPECT_NE(std::string(outcome.what()).find("\"outcome\""), std::string::npos);
    EXPECT_EQ(decodingError<Occurrence>(R"({"bookedAtExit":"true"})").kind,
              JSONDecodingError::Kind::typeMismatch);
    EXPECT_EQ(decodingError<Occurrence>(R"({"note":3})").kind,
              JSONDecodingError::Kind::typeMismatch);
    // The date is valid JSON text but no real day, so the date's own error comes through
    // unwrapped. The helper catches only CoreError; a different exception type would escape it and
    // fail the test.
    EXPECT_EQ(coreError<Occurrence>(R"({"dueDate":"2024-02-30"})"),
              CoreError::invalidDate("2024-02-30"));
}

// The JSON form of onceTask(). It serves as input and as part of the golden texts, and one test
// compares it with the encoded fixture, so the two must change together.
const std::string trackerText = R"({"id":"t1","title":"Thing","category":"other",
    "startDate":"2025-01-01","state":"active",
    "rule":{"schedule":{"type":"once"},"mode":"task","typicalWaitDays":0}})";

TEST(EngineInputJSON, ListsAndMapAlwaysWrittenNowOnlyWhenKnown) {
    // With only today and tracker given, the output still holds an empty list and an empty map,
    // while now is left out. Explicit nulls in the second call lead to the same output.
    expectReadsAs<EngineInput>(R"({"today":"2025-02-01","tracker":)" + trackerText + "}",
                               R"({"today":"2025-02-01","tracker":)" + trackerText +
                                   R"(,"occurrences":[],"anchors":{}})");
    expectReadsAs<EngineInput>(R"({"today":"2025-02-01","occurrences":null,"anchors":null,
                                   "now":null,"tracker":)" +
                                   trackerText + "}",
                               R"({"today":"2025-02-01","tracker":)" + trackerText +
                                   R"(,"occurrences":[],"anchors":{}})");

    // Filled by position: today, tracker, occurrences, anchors, now. The 901 is minutes into the
    // day, 15 * 60 + 1, which the golden text shows as 15:01.
    EngineInput input{day("2025-02-01"),
                      onceTask(),
                      {occurrenceWithId("a"), occurrenceWithId("b")},
                      {{"due", day("2025-03-01")}, {"exam", day("2024-06-30")}},
                      LocalDateTime{day("2025-02-01"), 901}};
    const std::string golden = R"({"today":"2025-02-01","tracker":)" + trackerText +
                               R"(,"occurrences":[{"id":"a","bookedAtExit":false},
        {"id":"b","bookedAtExit":false}],
        "anchors":{"due":"2025-03-01","exam":"2024-06-30"},"now":"2025-02-01T15:01"})";
    EXPECT_EQ(toJSON(input).canonicalText(), JSONValue::parse(golden).canonicalText());
    const EngineInput read = JSONValue::parse(golden).decoded<EngineInput>();
    // Comparing field by field makes a failure name the part that was read wrongly.
    EXPECT_EQ(read.today, input.today);
    EXPECT_EQ(read.tracker, input.tracker);
    EXPECT_EQ(read.occurrences, input.occurrences);
    EXPECT_EQ(read.anchors, input.anchors);
    EXPECT_EQ(read.now, input.now);
}

TEST(EngineInputJSON, Errors) {
    using Kind = JSONDecodingError::Kind;
    // The last string in each row is the key the message must quote. Inside anchors it depends on
    // the fault: a number in place of a date names "anchors", but a null names the inner key
    // "due".
    expectKeyedErrors<EngineInput>({
        {R"({"tracker":)" + trackerText + "}", Kind::keyNotFound, "today"},
        {R"({"today":"2025-02-01","tracker":null})", Kind::valueNotFound, "tracker"},
        {R"({"today":"2025-02-01","occurrences":{},"tracker":)" + trackerText + "}",
         Kind::typeMismatch, "occurrences"},
        {R"({"today":"2025-02-01","anchors":[],"tracker":)" + trackerText + "}", Kind::typeMismatch,
         "anchors"},
        {R"({"today":"2025-02-01","anchors":{"due":20250301},"tracker":)" + trackerText + "}",
         Kind::typeMismatch, "anchors"},
        {R"({"today":"2025-02-01","anchors":{"due":null},"tracker":)" + trackerText + "}",
         Kind::valueNotFound, "due"},
    });
    EXPECT_EQ(coreError<EngineInput>(R"({"today":"2025-02-01","anchors":{"due":"2025-13-01"},
                                         "tracker":)" +
                                     trackerText + "}"),
              CoreError::invalidDate("2025-13-01"));
    // A space between date and time is refused, since the form uses a T as in "2025-02-01T15:01".
    // The error quotes the whole text, not just the date part.
    EXPECT_EQ(coreError<EngineInput>(R"({"today":"2025-02-01","now":"2025-02-01 10:00",
                                         "tracker":)" +
                                     trackerText + "}"),
              CoreError::invalidDate("2025-02-01 10:00"));
}

} // namespace
} // namespace norvalle
