/*
 * Tests DateDuration as text and as a value. Parsing and description are checked against each
 * other, malformed texts must raise a CoreError that holds the refused text, and the remaining
 * tests cover equality, hashing and the conversions to months and days. Components stay as given,
 * so durations of equal length can still differ.
 */
#include "core/calendar/DateDuration.hpp"

#include "tests/core/calendar/CaughtCoreError.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(DateDuration, TextsReadAndWrittenBackUnchanged) {
    struct Case {
        const char* text;
        DateDuration value;
    } cases[] = {
        {"P0D", DateDuration{}},
        {"-P0D", DateDuration::make(0, 0, 0, 0, true)},
        {"P1Y", DateDuration::make(1, 0, 0, 0)},
        {"P3M", DateDuration::make(0, 3, 0, 0)},
        {"P2W", DateDuration::make(0, 0, 2, 0)},
        {"P10D", DateDuration::make(0, 0, 0, 10)},
        {"P1Y2M3W4D", DateDuration::make(1, 2, 3, 4)},
        {"-P1M", DateDuration::make(0, 1, 0, 0, true)},
        {"P9223372036854775807Y", DateDuration::make(INT64_MAX, 0, 0, 0)},
    };
    // Each text is read and written back, which also keeps the sign of a negative zero.
    for (const auto& c : cases) {
        EXPECT_EQ(DateDuration::parse(c.text), c.value) << c.text;
        EXPECT_EQ(c.value.description(), c.text);
    }
    // Reading is more lenient than writing: leading zeros and zero parts are accepted, but
    // description gives the shortest form.
    EXPECT_EQ(DateDuration::parse("P01D"), DateDuration::make(0, 0, 0, 1));
    EXPECT_EQ(DateDuration::parse("P01D").description(), "P1D");
    EXPECT_EQ(DateDuration::parse("P0Y0D"), DateDuration{});
}

// Units must come in the order Y, M, W, D, once each and in capitals, with one optional minus
// before the P. The last text is INT64_MAX plus one, which must be refused rather than wrap.
TEST(DateDuration, MalformedTextsRefusedWithTheWholeText) {
    const char* texts[] = {
        "P",
        "P1",
        "PD",
        "P1D1W",
        "P1Y1Y",
        "p1d",
        "P1d",
        "1D",
        "+P1D",
        "--P1D",
        "P1.5D",
        "P 1D",
        "",
        "-",
        "-P",
        "P1DT1H",
        "P-1D",
        "P1D ",
        "P99999999999999999999D",
        "P9223372036854775808D",
    };
    for (const char* text : texts) {
        EXPECT_EQ(caughtCoreError([&] { DateDuration::parse(text); }),
                  CoreError::invalidDuration(text))
            << text;
    }
}

TEST(DateDuration, ComponentsAreNeverNormalised) {
    EXPECT_NE(DateDuration::make(0, 0, 1, 0), DateDuration::make(0, 0, 0, 7));
    EXPECT_NE(DateDuration::make(1, 0, 0, 0), DateDuration::make(0, 12, 0, 0));
    EXPECT_NE(DateDuration::make(0, 0, 0, 0, true), DateDuration{});
    std::hash<DateDuration> hash;
    EXPECT_EQ(hash(DateDuration::parse("P1Y2M")), hash(DateDuration::make(1, 2, 0, 0)));
}

// Years join the months, 1 * 12 + 2 = 14, and weeks join the days, 3 * 7 + 4 = 25; the sign
// applies to both totals.
TEST(DateDuration, Totals) {
    const auto duration = DateDuration::make(1, 2, 3, 4);
    EXPECT_EQ(duration.totalMonths(), 14);
    EXPECT_EQ(duration.totalDays(), 25);
    const auto backwards = DateDuration::make(1, 2, 3, 4, true);
    EXPECT_EQ(backwards.totalMonths(), -14);
    EXPECT_EQ(backwards.totalDays(), -25);
}

// The values fit an average month of 30.4375 days, rounded once over all months with halves away
// from zero: P2Y gives 730.5, so 731. P1Y1M1W1D is 13 months, 396 days, plus 8.
TEST(DateDuration, ApproximateDays) {
    struct Case {
        const char* text;
        std::int64_t days;
    } cases[] = {
        {"P1M", 30},   {"P2M", 61},    {"P6M", 183},       {"P1Y", 365},
        {"P2Y", 731},  {"-P2Y", -731}, {"P1Y6M", 548},     {"-P1Y6M", -548},
        {"P1W3D", 10}, {"P0D", 0},     {"P1Y1M1W1D", 404},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateDuration::parse(c.text).approximateDays(), c.days) << c.text;
    }
}

} // namespace
} // namespace norvalle
