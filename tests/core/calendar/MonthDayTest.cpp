/*
 * Covers building, reading and writing a month and day without a year. The reader and the builder
 * both report failures as invalidDate, but with different texts, which the error tables tell
 * apart.
 */
#include "core/calendar/MonthDay.hpp"

#include "tests/core/calendar/CaughtCoreError.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(MonthDay, BuilderChecksTheMonthLimits) {
    EXPECT_EQ(MonthDay::make(12, 31), (MonthDay{12, 31}));
    EXPECT_EQ(MonthDay::make(1, 1), (MonthDay{1, 1}));
    // With no year to consult, 28 is the last day of February; 29 is refused below.
    EXPECT_EQ(MonthDay::make(2, 28), (MonthDay{2, 28}));
    struct Case {
        std::int64_t month, day;
        const char* text;
    } refused[] = {{2, 29, "2-29"}, {0, 10, "0-10"}, {4, 31, "4-31"},
                   {13, 1, "13-1"}, {6, 0, "6-0"},   {1, -1, "1--1"}};
    // The error text joins the plain numbers with a hyphen, unpadded, so month 1 and day -1 give
    // "1--1".
    for (const auto& c : refused) {
        EXPECT_EQ(caughtCoreError([&] { MonthDay::make(c.month, c.day); }),
                  CoreError::invalidDate(c.text));
    }
}

TEST(MonthDay, ReaderDropsEmptyPiecesAndTakesAPlusSign) {
    struct Case {
        const char* text;
        MonthDay value;
    } cases[] = {
        {"03-15", {3, 15}}, {"-03-15", {3, 15}}, {"03--15", {3, 15}},
        {"+3-15", {3, 15}}, {"12-31", {12, 31}}, {"03-15-", {3, 15}},
    };
    // Splitting "-03-15" or "03--15" leaves an empty piece, which is dropped, so two pieces
    // remain. "+3" passes with its sign, whereas a bare "3" is refused in the next test.
    for (const auto& c : cases) {
        EXPECT_EQ(MonthDay::parse(c.text), c.value) << c.text;
    }
}

TEST(MonthDay, ReaderErrors) {
    struct Case {
        const char* text;
        CoreError error;
    } cases[] = {
        {"3-15", CoreError::invalidDate("3-15")},
        {"03-15-01", CoreError::invalidDate("03-15-01")},
        {"0315", CoreError::invalidDate("0315")},
        {"", CoreError::invalidDate("")},
        {"03-1a", CoreError::invalidDate("03-1a")},
        {"03-+-", CoreError::invalidDate("03-+-")},
        {" 3-15", CoreError::invalidDate(" 3-15")},
        {"02-29", CoreError::invalidDate("2-29")}, // the builder's numbers
        {"00-10", CoreError::invalidDate("0-10")},
    };
    // Text that can't be read is quoted whole, as in "03-1a". Text that reads as numbers but
    // breaks a month limit carries the builder's form instead, so "02-29" is reported as "2-29".
    for (const auto& c : cases) {
        EXPECT_EQ(caughtCoreError([&] { MonthDay::parse(c.text); }), c.error) << c.text;
    }
}

TEST(MonthDay, Writer) {
    EXPECT_EQ((MonthDay{3, 5}).description(), "03-05");
    EXPECT_EQ((MonthDay{12, 31}).description(), "12-31");
    // The padding matters for this round trip, because the reader refuses a one-digit month such
    // as "3-15".
    EXPECT_EQ(MonthDay::parse((MonthDay{10, 1}).description()), (MonthDay{10, 1}));
}

} // namespace
} // namespace norvalle
