/*
 * Tests how the date types travel through JSON. Each is written as a single string in its text
 * form, a malformed string surfaces the CoreError of the parser, and any other tested JSON shape
 * is a decoding error of kind typeMismatch.
 */
#include "core/calendar/DateJSON.hpp"

#include "tests/core/calendar/JSONExpectations.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(DateJSON, WrittenAsOneStringOfTheTextForm) {
    expectJSONForm(CalendarDate::parse("2024-02-29"), R"("2024-02-29")");
    expectJSONForm(MonthDay{3, 5}, R"("03-05")");
    expectJSONForm(DateDuration::make(1, 2, 3, 4), R"("P1Y2M3W4D")");
    expectJSONForm(DateDuration::make(0, 0, 0, 0, true), R"("-P0D")");
    // The second member counts minutes of the day: 570 = 9 * 60 + 30, hence 09:30.
    expectJSONForm(LocalDateTime{CalendarDate::parse("2024-03-05"), 570}, R"("2024-03-05T09:30")");
}

TEST(DateJSON, MalformedTextFailsWithTheParsersError) {
    EXPECT_EQ(coreError<CalendarDate>(R"("2024-02-30")"), CoreError::invalidDate("2024-02-30"));
    // A MonthDay has no year, so 29 February is refused; the error holds the text without its
    // leading zero.
    EXPECT_EQ(coreError<MonthDay>(R"("02-29")"), CoreError::invalidDate("2-29"));
    EXPECT_EQ(coreError<DateDuration>(R"("P1d")"), CoreError::invalidDuration("P1d"));
    EXPECT_EQ(coreError<LocalDateTime>(R"("2024-03-05T25:00")"),
              CoreError::invalidDate("2024-03-05T25:00"));
}

TEST(DateJSON, OtherJSONShapesAreTypeMismatches) {
    // The digits of a valid date do not help when they arrive as a number.
    for (const char* text : {"20240229", "null", R"({"date":"2024-02-29"})", "true"}) {
        EXPECT_EQ(decodingError<CalendarDate>(text).kind, JSONDecodingError::Kind::typeMismatch)
            << text;
    }
    EXPECT_EQ(decodingError<MonthDay>("[3,5]").kind, JSONDecodingError::Kind::typeMismatch);
    EXPECT_EQ(decodingError<DateDuration>("7").kind, JSONDecodingError::Kind::typeMismatch);
    EXPECT_EQ(decodingError<LocalDateTime>("0").kind, JSONDecodingError::Kind::typeMismatch);
}

} // namespace
} // namespace norvalle
