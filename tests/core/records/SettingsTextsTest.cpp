/*
 * Checks the settings values that are kept as small JSON objects or plain texts: hours of a week
 * view, lists of times to choose from, and a reader's profile. Reading and validity are separate
 * steps: an hour or birth year out of range is still read, and isValid or isValidBirthYear judges
 * it afterwards. A profile goes out as key and text pairs and comes back from a map of settings,
 * where a text that can't be read leaves its field empty instead of throwing.
 */
#include "core/records/ReaderProfile.hpp"
#include "core/records/SettingChoices.hpp"
#include "core/records/WeekHours.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

TEST(WeekHoursTest, ValidityAndJSON) {
    // Hours run from 0 to 23, and the two must differ: 8 to 8 is refused.
    EXPECT_TRUE((WeekHours{0, 23}).isValid());
    EXPECT_FALSE((WeekHours{8, 8}).isValid());
    EXPECT_FALSE((WeekHours{-1, 5}).isValid());
    EXPECT_FALSE((WeekHours{5, 24}).isValid());
    // Decoding needs both members but doesn't check their range, so 30 to 2 comes through
    // unchanged and a caller has to ask isValid.
    EXPECT_EQ(JSONValue::parse(R"({"start":30,"end":2})").decoded<WeekHours>(), (WeekHours{30, 2}));
    EXPECT_THROW(JSONValue::parse(R"({"start":7})").decoded<WeekHours>(), JSONDecodingError);
    EXPECT_EQ(JSONValue::encoding(WeekHours{7, 21}).canonicalText(), R"({"end":21,"start":7})");
}

TEST(SettingChoicesTest, TimeChoices) {
    // Limits are minutes after midnight, in steps of 30: 480 is 08:00, 1200 is 20:00, and (1200 -
    // 480) / 30 + 1 gives 25 choices with both ends included.
    auto plain = SettingChoices::timeChoices(480, 1200, std::nullopt);
    ASSERT_EQ(plain.size(), 25u);
    EXPECT_EQ(plain.front(), "08:00");
    EXPECT_EQ(plain.back(), "20:00");
    // A current value already in the list isn't added twice; 07:15 below is off the steps, so it
    // becomes a 26th choice in its sorted place.
    EXPECT_EQ(SettingChoices::timeChoices(480, 1200, "09:30"), plain);
    auto early = SettingChoices::timeChoices(480, 1200, "07:15");
    ASSERT_EQ(early.size(), 26u);
    EXPECT_EQ(early.front(), "07:15");
    // Without its leading zero "9:00" is not taken for "09:00". It is added as it stands and comes
    // last, as text order has it, since '9' follows '2'.
    EXPECT_EQ(SettingChoices::timeChoices(480, 1200, "9:00").back(), "9:00");
    // 1190 is 19:50, which no step hits, so the list ends at 19:30 and not at the limit.
    EXPECT_EQ(SettingChoices::timeChoices(480, 1190, std::nullopt).back(), "19:30");
    EXPECT_TRUE(SettingChoices::timeChoices(600, 480, std::nullopt).empty());
    EXPECT_EQ(SettingChoices::digestMonthdays().size(), 28u);
}

TEST(ReaderProfileTest, SettingTexts) {
    using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Empty fields still yield their key, paired with no text, so a caller can tell which settings
    // to clear.
    EXPECT_EQ(ReaderProfile{}.settingTexts(), (Pairs{{"profile.birthYear", {}},
                                                     {"profile.attributes", {}},
                                                     {"profile.postalCode", {}},
                                                     {"profile.country", {}},
                                                     {"profile.sex", {}}}));
    ReaderProfile profile{1980, {"b", "a"}, "69001", "FR"};
    // Attributes come out sorted and joined by commas, whatever order they were given in.
    EXPECT_EQ(profile.settingTexts(), (Pairs{{"profile.birthYear", "1980"},
                                             {"profile.attributes", "a,b"},
                                             {"profile.postalCode", "69001"},
                                             {"profile.country", "FR"},
                                             {"profile.sex", {}}}));
    std::map<std::string, std::string> settings;
    for (const auto& [key, text] : profile.settingTexts()) {
        // The map can't express an absent text, so those pairs are skipped; fromSettings must read
        // the missing key as an empty field.
        if (text) {
            settings[key] = *text;
        }
    }
    EXPECT_EQ(ReaderProfile::fromSettings(settings), profile);
}

TEST(ReaderProfileTest, ReadsSettingsTolerantly) {
    struct Case {
        std::map<std::string, std::string> settings;
        ReaderProfile expected;
    };
    // The year takes one sign but no space, and 99999999999999999999 overflows to empty. Empty
    // pieces between commas are skipped. A country is trimmed and put in capitals, " fr " giving
    // "FR", and dropped if unknown, while a postal code keeps its spaces. One unreadable field
    // doesn't affect the others.
    const Case cases[] = {
        {{{"profile.birthYear", "+1980"}}, {1980, {}, {}, {}}},
        {{{"profile.birthYear", "-5"}}, {-5, {}, {}, {}}},
        {{{"profile.birthYear", " 1980"}}, {}},
        {{{"profile.birthYear", "+-1"}}, {}},
        {{{"profile.birthYear", "99999999999999999999"}}, {}},
        {{{"profile.attributes", ",a,,b"}}, {{}, {"a", "b"}, {}, {}}},
        {{{"profile.country", " fr "}, {"profile.sex", "x"}}, {{}, {}, {}, "FR"}},
        {{{"profile.country", "zz"}, {"profile.postalCode", " 1 "}}, {{}, {}, " 1 ", {}}},
    };
    for (const Case& c : cases) {
        // The failure message shows the text of the first key in map order, so every case needs at
        // least one setting.
        EXPECT_EQ(ReaderProfile::fromSettings(c.settings), c.expected)
            << c.settings.begin()->second;
    }
}

TEST(ReaderProfileTest, BirthYearRange) {
    // The current day is passed in, so the upper limit doesn't depend on the clock. Both ends
    // count: 1900 and the year of today are valid.
    CalendarDate today = CalendarDate::fromComponents(2025, 6, 1);
    EXPECT_TRUE(ReaderProfile::isValidBirthYear(1900, today));
    EXPECT_TRUE(ReaderProfile::isValidBirthYear(2025, today));
    EXPECT_FALSE(ReaderProfile::isValidBirthYear(1899, today));
    EXPECT_FALSE(ReaderProfile::isValidBirthYear(2026, today));
}

} // namespace
} // namespace norvalle
