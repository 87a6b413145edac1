/*
 * Checks how a region is taken from POSIX locale names and from the environment, and how language
 * and region form the locale name given to ICU. The environment case runs in a fixture that clears
 * LC_ALL, LC_TIME and LANG before the test body and puts them back after it, so the machine's own
 * settings have no influence.
 */
#include "app/presentation/DisplayLocale.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace norvalle {
namespace {

TEST(DisplayLocale, TakesTheRegionOfAPosixLocaleName) {
    // The regions accepted here are two capital letters or three digits, with any encoding or
    // modifier cut off. A lower-case or malformed region gives an empty text, as a name without
    // one does.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "GB"},   {"fr_FR", "FR"}, {"de_DE@euro", "DE"},
        {"es_419.UTF-8", "419"}, {"C", ""},       {"POSIX", ""},
        {"C.UTF-8", ""},         {"fr", ""},      {"en_gb", ""},
        {"en_G;B", ""},          {"", ""},
    };
    for (const auto& [name, region] : cases) {
        EXPECT_EQ(regionOfPosixLocale(name), region) << name;
    }
}

TEST(DisplayLocale, NamesTheGregorianCalendarForICU) {
    EXPECT_EQ((DisplayLocale{"en", "TH"}.icuName()), "en_TH@calendar=gregorian");
    EXPECT_EQ((DisplayLocale{"fr", ""}.icuName()), "fr@calendar=gregorian");
}

// Sets the locale variables for the test and restores them.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv() can invalidate getenv()'s pointer. An unset
            // variable is kept as std::nullopt, apart from one set to an empty text, so TearDown
            // can restore either state.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

    static constexpr const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(LocaleEnvironment, TakesTheRegionOfTheTimeSettingsElseOfTheLanguage) {
    // Variables are added from the weakest to the strongest and none is removed, so each step
    // shows the new one winning: LANG, then LC_TIME, then LC_ALL. Only the region comes from them:
    // "en" with fr_CA stays English, with region CA.
    EXPECT_EQ(DisplayLocale::withRegionFromEnvironment("en"), (DisplayLocale{"en", ""}));
    ::setenv("LANG", "fr_CA.UTF-8", 1);
    EXPECT_EQ(DisplayLocale::withRegionFromEnvironment("en"), (DisplayLocale{"en", "CA"}));
    ::setenv("LC_TIME", "en_GB.UTF-8", 1);
    EXPECT_EQ(DisplayLocale::withRegionFromEnvironment("fr"), (DisplayLocale{"fr", "GB"}));
    ::setenv("LC_ALL", "de_CH.UTF-8", 1);
    EXPECT_EQ(DisplayLocale::withRegionFromEnvironment("fr"), (DisplayLocale{"fr", "CH"}));
}

} // namespace
} // namespace norvalle
