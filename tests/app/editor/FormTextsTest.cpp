// The words of the thing form: waiting times, spans and the season.

#include "app/editor/FormTexts.hpp"

#include "tests/app/model/state/ActionFixture.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// A month counts as 30 days here, so 210 gives 7 months. 10 is a multiple of neither 30 nor 7 and
// stays in days. 0 divides by every unit, yet must read as days and not as 0 months.
TEST(FormTexts, WaitTimesReadInTheirLargestWholeUnit) {
    const Phrases& phrases = englishTexts().phrases();
    const struct {
        std::int64_t days;
        const char* key;
        std::int64_t count;
    } cases[] = {
        {30, "add.waitMonths", 1}, {210, "add.waitMonths", 7}, {14, "add.waitWeeks", 2},
        {1, "add.waitDays", 1},    {10, "add.waitDays", 10},   {0, "add.waitDays", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(waitText(phrases, c.days), phrases.countPhrase(c.key, c.count));
    }
    // 365 has a phrase of its own without a count; as 12 months of 30 days it would leave 5 days
    // over.
    EXPECT_EQ(waitText(phrases, 365), phrases.text("add.waitYear"));
    EXPECT_EQ(waitText(phrases, 0), "0 days");
}

// Smaller units are dropped, not rounded: one year and six months reads "1 year", two weeks and
// three days "2 weeks".
TEST(FormTexts, SpansSayTheirLargestUnitInTheSingularForOne) {
    const Phrases& phrases = englishTexts().phrases();
    EXPECT_EQ(spanText(phrases, DateDuration::make(1, 6, 0, 0)), "1 year");
    EXPECT_EQ(spanText(phrases, DateDuration::make(0, 6, 0, 0)), "6 months");
    EXPECT_EQ(spanText(phrases, DateDuration::make(0, 0, 2, 3)), "2 weeks");
    EXPECT_EQ(spanText(phrases, DateDuration::make(0, 0, 1, 0)), "1 week");
}

TEST(FormTexts, TheSeasonNamesItsDaysWithoutAYear) {
    const LocaleTexts& texts = englishTexts();
    // Unchecked: the text does not depend on a year in which the day exists.
    const std::string season = seasonText(texts, MonthDay{2, 29}, MonthDay::make(4, 30));
    // 2000 is a leap year, so it could stand in for the missing year without an error and must not
    // show.
    EXPECT_EQ(season.find("2000"), std::string::npos) << season;
    EXPECT_NE(season.find(texts.dates().longDayMonthText(CalendarDate::parse("2024-02-29"))),
              std::string::npos)
        << season;
    // 29 February must not roll over to 1 March, as it would if the day were placed in a common
    // year.
    EXPECT_EQ(season.find(texts.dates().longDayMonthText(CalendarDate::parse("2025-03-01"))),
              std::string::npos)
        << season;
}

} // namespace
} // namespace norvalle
