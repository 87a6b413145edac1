/*
 * Fixes the JSON form of every action built here and the way reading treats incomplete, surplus or
 * malformed input. The type member selects the action and thereby which other members are
 * required, optional or ignored. Structural faults surface as a JSONDecodingError with a kind,
 * whereas an impossible date surfaces as a CoreError. These forms describe synced or stored data,
 * so changing a key or a spelling changes what existing text means.
 */
#include "core/calendar/ActionJSON.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"
#include "tests/core/calendar/ModelFixtures.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(ActionJSON, GoldenForms) {
    const CalendarDate d = day("2025-03-04");
    const CalendarDate e = day("2025-03-01");
    // Optional members are left out when unset: a plain book has no atExit, place or time. The on
    // member of a bookmark is different and is written even when false. The day also changes its
    // key with the action: appointmentDate for bookings, completedOn for completions.
    struct Case {
        Action action;
        std::string json;
    } cases[] = {
        {Action::book(d), R"({"type":"book","appointmentDate":"2025-03-04"})"},
        {Action::book(d, "09:30", "Lyon", e, true),
         R"({"type":"book","appointmentDate":"2025-03-04","appointmentTime":"09:30",
             "place":"Lyon","bookedOn":"2025-03-01","atExit":true})"},
        {Action::reschedule(d), R"({"type":"reschedule","appointmentDate":"2025-03-04"})"},
        {Action::reschedule(d, "10:00"),
         R"({"type":"reschedule","appointmentDate":"2025-03-04","appointmentTime":"10:00"})"},
        {Action::complete(), R"({"type":"complete"})"},
        {Action::complete(d, "07:00"),
         R"({"type":"complete","completedOn":"2025-03-04","time":"07:00"})"},
        {Action::snooze(SnoozePeriod::month), R"({"type":"snooze","period":"month"})"},
        {Action::bookmark(false), R"({"type":"bookmark","on":false})"},
        {Action::bookmark(true), R"({"type":"bookmark","on":true})"},
        {Action::notDone(), R"({"type":"notDone"})"},
        {Action::notDone("o1"), R"({"type":"notDone","occurrenceId":"o1"})"},
        {Action::editCompletion("o1", d),
         R"({"type":"editCompletion","occurrenceId":"o1","completedOn":"2025-03-04"})"},
        {Action::editCompletion("o1", d, "12:00"),
         R"({"type":"editCompletion","occurrenceId":"o1","completedOn":"2025-03-04",
             "time":"12:00"})"},
        {Action::addPastCompletion(d),
         R"({"type":"addPastCompletion","completedOn":"2025-03-04"})"},
        {Action::setLastTime(d), R"({"type":"setLastTime","completedOn":"2025-03-04"})"},
        {Action::cancelAppointment(), R"({"type":"cancelAppointment"})"},
        {Action::skipCycle(), R"({"type":"skipCycle"})"},
    };
    for (const Case& c : cases) {
        expectJSONForm(c.action, c.json);
    }
}

TEST(ActionJSON, ReadingDefaultsAndForeignKeys) {
    // An explicit false for atExit means the same as leaving it out.
    expectReadsAs<Action>(R"({"type":"book","appointmentDate":"2025-03-04","atExit":false})",
                          R"({"type":"book","appointmentDate":"2025-03-04"})");
    // Null in an optional member counts as absent. In a required member it is an error, as the
    // addPastCompletion row of the error table shows.
    expectReadsAs<Action>(R"({"type":"book","appointmentDate":"2025-03-04","place":null})",
                          R"({"type":"book","appointmentDate":"2025-03-04"})");
    // Members that belong to other action types are ignored, even when they hold well-formed
    // values.
    expectReadsAs<Action>(R"({"type":"skipCycle","on":true,"completedOn":"2025-03-04"})",
                          R"({"type":"skipCycle"})");
}

TEST(ActionJSON, UnknownTypeIsADataErrorOnTheTypeKey) {
    // Type names are matched with their case, so Book is not book.
    const JSONDecodingError error = decodingError<Action>(R"({"type":"Book"})");
    EXPECT_EQ(error.kind, JSONDecodingError::Kind::dataCorrupted);
    // The message names the member at fault as well as the rejected value.
    EXPECT_STREQ(error.what(), R"(member "type": Unknown action Book)");
}

TEST(ActionJSON, Errors) {
    using Kind = JSONDecodingError::Kind;
    // The kinds separate four faults: a required key that is missing, a value of the wrong JSON
    // type, a null where a value is needed, and a value of the right type that is not a known one.
    // The string "true" is therefore a typeMismatch, while the period "day" is dataCorrupted.
    struct Case {
        const char* text;
        Kind kind;
    } cases[] = {
        {R"({"appointmentDate":"2025-03-04"})", Kind::keyNotFound},
        {R"({"type":7})", Kind::typeMismatch},
        {R"({"type":"book"})", Kind::keyNotFound},
        {R"({"type":"snooze","period":"day"})", Kind::dataCorrupted},
        {R"({"type":"snooze"})", Kind::keyNotFound},
        {R"({"type":"bookmark","on":"true"})", Kind::typeMismatch},
        {R"({"type":"editCompletion","completedOn":"2025-03-04"})", Kind::keyNotFound},
        {R"({"type":"addPastCompletion","completedOn":null})", Kind::valueNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodingError<Action>(c.text).kind, c.kind) << c.text;
    }
    // 2025 is not a leap year, so the text has the right shape but names no day. The error comes
    // from the date parser and carries the text itself.
    EXPECT_EQ(coreError<Action>(R"({"type":"setLastTime","completedOn":"2025-02-29"})"),
              CoreError::invalidDate("2025-02-29"));
}

} // namespace
} // namespace norvalle
