/*
 * Checks the full and one-letter weekday names for French and English locales, with weekdays
 * numbered from Monday as 1 to Sunday as 7.
 */
#include "app/presentation/WeekdayName.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(StandaloneWeekdayName, MondayIsOneAndSundaySevenInTheLocalesWords) {
    // A number outside 1 to 7 comes back as its digits, so 0 gives "0" and 8 gives "8" instead of
    // wrapping round to a neighbouring day.
    const struct {
        DisplayLocale locale;
        std::int64_t weekday;
        const char* name;
    } cases[] = {
        {{"fr", "FR"}, 1, "Lundi"},    {{"fr", "FR"}, 7, "Dimanche"}, {{"en", "GB"}, 1, "Monday"},
        {{"en", "US"}, 6, "Saturday"}, {{"en", "US"}, 0, "0"},        {{"en", "US"}, 8, "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(standaloneWeekdayName(c.locale, c.weekday), c.name) << c.weekday;
}

TEST(NarrowWeekdaySymbol, OneLetterOfTheLocaleFromMondayToSunday) {
    // The fallback to digits holds for symbols too.
    const struct {
        DisplayLocale locale;
        std::int64_t weekday;
        const char* symbol;
    } cases[] = {
        {{"fr", "FR"}, 1, "L"}, {{"fr", "FR"}, 3, "M"}, {{"en", "GB"}, 2, "T"},
        {{"en", "US"}, 7, "S"}, {{"en", "US"}, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrowWeekdaySymbol(c.locale, c.weekday), c.symbol) << c.weekday;
}

} // namespace
} // namespace norvalle
