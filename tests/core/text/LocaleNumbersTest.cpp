/*
 * Checks how whole numbers are written for a locale and how a phrase with a count is built from
 * them. countPhrase picks a key, asks the caller's lookup for its format and puts the number,
 * grouped by the given LocaleNumbers, into %1.
 */
#include "core/text/LocaleNumbers.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace norvalle::text {
namespace {

TEST(LocaleNumbers, GroupsDigitsAsTheLocaleDoes) {
    struct Case {
        const char* locale;
        std::int64_t value;
        const char* text;
    } cases[] = {
        {"fr_FR", 1234, "1\u202f234"}, {"fr", 1234567, "1\u202f234\u202f567"},
        {"en_US", 1234, "1,234"},      {"en_GB@calendar=gregorian", 1234, "1,234"},
        {"en_US", 999, "999"},         {"en_US", -1234, "-1,234"},
        {"de_DE", 1234, "1.234"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(LocaleNumbers(item.locale).text(item.value), item.text)
            << item.locale << " " << item.value;
    }
}

TEST(LocaleNumbers, CountPhraseTakesTheSingularKeyForOneOnly) {
    const std::map<std::string, std::string, std::less<>> table{
        {"more", "and %1 more"},
        {"more.exactlyOne", "and one more"},
    };
    // Returns the key itself when the table lacks it, so the last check gets "missing" back, with
    // no %1 to fill.
    auto textOf = [&](std::string_view key) {
        auto found = table.find(key);
        return found == table.end() ? std::string(key) : found->second;
    };
    const LocaleNumbers english("en_US");
    // A count of 1 looks up "more.exactlyOne"; 0 and 1234 use the plain key.
    EXPECT_EQ(countPhrase(textOf, "more", 1, english), "and one more");
    EXPECT_EQ(countPhrase(textOf, "more", 0, english), "and 0 more");
    EXPECT_EQ(countPhrase(textOf, "more", 1234, english), "and 1,234 more");
    EXPECT_EQ(countPhrase(textOf, "more", 1234, LocaleNumbers("fr")), "and 1\u202f234 more");
    EXPECT_EQ(countPhrase(textOf, "missing", 2, english), "missing");
}

} // namespace
} // namespace norvalle::text
