/*
 * Pins how dates, month ranges, times and hours are written in French and English, with a few
 * other regions where the calendar or the clock differs. Day forms are tested through a table of
 * member function pointers, so one loop covers them in both languages. Times come in as stored
 * text and are rewritten for the locale's clock, or returned untouched when they cannot be read.
 */
#include "app/presentation/DateTexts.hpp"

#include "tests/app/presentation/PinnedLocales.hpp"
#include "tests/support/Day.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

// One row names a DateTexts method to call and the text it must give in each language. `form`
// serves the failure message.
struct DayCase {
    const char* form;
    std::string (DateTexts::*write)(CalendarDate) const;
    const char* fr;
    const char* en;
};

TEST(DateTexts, WritesEachDayFormInFrenchAndEnglish) {
    const DayCase cases[] = {
        {"short", &DateTexts::shortText, "mar. 4 mars", "Tue, Mar 4"},
        {"long", &DateTexts::longText, "mardi 4 mars", "Tuesday, March 4"},
        {"short day month", &DateTexts::shortDayMonthText, "4 mars", "Mar 4"},
        {"long day month", &DateTexts::longDayMonthText, "4 mars", "March 4"},
        {"short day month year", &DateTexts::shortDayMonthYearText, "4 mars 2025", "Mar 4, 2025"},
        {"long day month year", &DateTexts::longDayMonthYearText, "4 mars 2025", "March 4, 2025"},
        {"month year", &DateTexts::monthYearText, "mars 2025", "March 2025"},
        {"short month year", &DateTexts::shortMonthYearText, "mars 2025", "Mar 2025"},
        {"capitalised month", &DateTexts::capitalizedMonthName, "Mars", "March"},
    };
    for (const auto& test : cases) {
        // The parentheses are needed: a call binds tighter than `.*`, so the member pointer must
        // be applied first.
        EXPECT_EQ((french().dates().*test.write)(day("2025-03-04")), test.fr) << test.form;
        EXPECT_EQ((english().dates().*test.write)(day("2025-03-04")), test.en) << test.form;
    }
    // March has no shorter form in French; January does, which shows the abbreviation and its full
    // stop.
    EXPECT_EQ(french().dates().shortText(day("2025-01-04")), "sam. 4 janv.");
}

// French writes the first of a named month as an ordinal; English and the other days keep
// their numbers.
TEST(DateTexts, WritesTheFirstOfTheMonthAsFrenchWritesIt) {
    // The month-year row has no day to write, so no ordinal may appear in it.
    const DayCase cases[] = {
        {"short", &DateTexts::shortText, "mer. 1er janv.", "Wed, Jan 1"},
        {"long", &DateTexts::longText, "mercredi 1er janvier", "Wednesday, January 1"},
        {"long day month", &DateTexts::longDayMonthText, "1er janvier", "January 1"},
        {"short day month year", &DateTexts::shortDayMonthYearText, "1er janv. 2025",
         "Jan 1, 2025"},
        {"month year", &DateTexts::monthYearText, "janvier 2025", "January 2025"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ((french().dates().*test.write)(day("2025-01-01")), test.fr) << test.form;
        EXPECT_EQ((english().dates().*test.write)(day("2025-01-01")), test.en) << test.form;
    }
    // Days that merely end in 1 keep their number; a rule that looked at the last digit would fail
    // here.
    EXPECT_EQ(french().dates().longDayMonthText(day("2025-01-11")), "11 janvier");
    EXPECT_EQ(french().dates().longDayMonthText(day("2025-01-21")), "21 janvier");
}

TEST(DateTexts, KeepsTheGregorianCalendarInEveryRegionAndBefore1582) {
    // Thailand's usual calendar is the Buddhist one, 543 years ahead, which would write 2568 for
    // 2025.
    const DateTexts thai(DisplayLocale{"en", "TH"});
    EXPECT_EQ(thai.monthYearText(day("2025-03-04")), "March 2025");
    // A proleptic day: no Julian switch.
    EXPECT_EQ(english().dates().shortDayMonthYearText(CalendarDate::fromComponents(1500, 3, 1)),
              "Mar 1, 1500");
}

// A range within one month names it once. Two months of one year share the year at the end, while
// a range over New Year writes both years. Ends given in reverse are kept in that order, not
// sorted.
TEST(DateTexts, TitlesMonthRangesWithCapitalisedMonthsAndAnEnDash) {
    const struct {
        const char* first;
        const char* last;
        const char* fr;
        const char* en;
    } cases[] = {
        {"2025-03-03", "2025-03-09", "Mars 2025", "March 2025"},
        {"2025-03-31", "2025-04-06", "Mars \u2013 Avril 2025", "March \u2013 April 2025"},
        {"2024-12-30", "2025-01-05", "Décembre 2024 \u2013 Janvier 2025",
         "December 2024 \u2013 January 2025"},
        {"2025-04-06", "2025-03-31", "Avril \u2013 Mars 2025", "April \u2013 March 2025"},
    };
    for (const auto& test : cases) {
        const CalendarDate first = CalendarDate::parse(test.first);
        const CalendarDate last = CalendarDate::parse(test.last);
        EXPECT_EQ(french().dates().monthRangeText(first, last), test.fr) << test.first;
        EXPECT_EQ(english().dates().monthRangeText(first, last), test.en) << test.first;
    }
    // A year of five digits is written in full, without a grouping mark.
    const CalendarDate farAway = CalendarDate::fromComponents(12025, 1, 1);
    EXPECT_EQ(english().dates().monthRangeText(farAway, farAway), "January 12025");
    // The month-year text keeps the locale's lower case.
    EXPECT_EQ(french().dates().monthYearText(day("2024-12-30")), "décembre 2024");
}

// Stored times need not be tidy: "9:30" and even "9::30" read as 09:30. An hour out of range, a
// word or an empty text comes back unchanged. On the twelve-hour clock midnight is 12 AM, and
// 13:05 becomes 1:05 PM.
TEST(DateTexts, WritesTimesOfDayOnTheLocalesClock) {
    const struct {
        const char* stored;
        const char* fr;
        const char* en;
    } cases[] = {
        {"09:30", "09:30", "9:30\u202fAM"},
        {"9:30", "09:30", "9:30\u202fAM"},
        {"9::30", "09:30", "9:30\u202fAM"},
        {"00:00", "00:00", "12:00\u202fAM"},
        {"02:00", "02:00", "2:00\u202fAM"},
        {"13:05", "13:05", "1:05\u202fPM"},
        {"25:00", "25:00", "25:00"},
        {"soon", "soon", "soon"},
        {"", "", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(french().dates().timeText(test.stored), test.fr) << test.stored;
        EXPECT_EQ(english().dates().timeText(test.stored), test.en) << test.stored;
    }
}

// The form of an hour follows the locale: English (US) adds AM or PM, and French pads to two
// digits and adds "h".
TEST(DateTexts, LabelsWholeHours) {
    EXPECT_EQ(english().dates().hourText(0), "12\u202fAM");
    EXPECT_EQ(english().dates().hourText(13), "1\u202fPM");
    EXPECT_EQ(french().dates().hourText(2), "02 h");
    // The language alone does not decide the clock: British English counts to 24, so 13 stays 13.
    const DateTexts british(DisplayLocale{"en", "GB"});
    EXPECT_EQ(british.hourText(13), "13");
    EXPECT_EQ(british.timeText("09:30"), "09:30");
}

} // namespace
} // namespace norvalle::testing
