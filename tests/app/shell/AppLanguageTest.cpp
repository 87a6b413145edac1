/*
 * Settles the language of the interface from three sources. The tables found in a folder give the
 * codes on offer, the desktop's locale variables choose among them, and a stored choice goes
 * before the desktop's if it has a table. French is the answer when the desktop's wishes match no
 * table.
 */
#include "app/shell/AppLanguage.hpp"

#include "tests/support/MemoryDefaults.hpp"
#include "tests/support/TempFolder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace norvalle {
namespace {

using AppLanguage::Environment;

TEST(AppLanguage, TheTablesOnDiskAreTheLanguagesOffered) {
    TempFolder folder;
    // Only two names have the prefix, a code and the .qm ending. The result is sorted, although
    // the French table is written first.
    for (const char* name :
         {"norvalle_fr.qm", "norvalle_en.qm", "norvalle_.qm", "other_de.qm", "norvalle_de.ts"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(AppLanguage::bundleLanguages(folder.path()), (std::vector<std::string>{"en", "fr"}));
    EXPECT_TRUE(AppLanguage::bundleLanguages(folder / "missing").empty());
}

TEST(AppLanguage, TheDesktopsPreferencesChooseAmongTheTables) {
    const std::vector<std::string> bundle{"en", "fr"};
    struct Case {
        Environment environment;
        const char* expected;
    };
    // The first filled value of LC_ALL, LC_MESSAGES and LANG is the locale. LANGUAGE is a list
    // tried in order before it: in "de:en:fr", de has no table, so en is taken.
    const Case cases[] = {
        {{"", "", "", "en_GB.UTF-8"}, "en"},
        {{"", "", "", "fr_BE.UTF-8@euro"}, "fr"},
        {{"", "", "", "C"}, "fr"},
        {{"en", "", "", "C.UTF-8"}, "fr"}, // LANGUAGE does not count under C
        {{"de:en:fr", "", "", "de_DE.UTF-8"}, "en"},
        {{"", "en_US.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, "en"},
        {{"", "", "en_US.UTF-8", "fr_FR.UTF-8"}, "en"},
        {{"", "", "", "de_DE.UTF-8"}, "fr"},
        {{"", "", "", ""}, "fr"},
        {{"EN", "", "", "de_DE"}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLanguage::systemLanguageCode(bundle, c.environment), c.expected)
            << c.environment.language << "|" << c.environment.lcAll << "|"
            << c.environment.lcMessages << "|" << c.environment.lang;
}

TEST(AppLanguage, TheStoredChoiceWinsWhenItHasATable) {
    MemoryDefaults defaults;
    const std::vector<std::string> bundle{"en", "fr"};
    Environment english{"", "", "", "en_US.UTF-8"};
    EXPECT_EQ(AppLanguage::languageOverride(defaults), std::nullopt);
    AppLanguage::setLanguageOverride(defaults, "fr");
    EXPECT_EQ(defaults.textList("AppleLanguages"), (std::vector<std::string>{"fr"}));
    EXPECT_EQ(AppLanguage::launchLanguageCode(bundle, defaults, english), "fr");
    // "de" has no table here, so the launch goes back to the desktop's English.
    AppLanguage::setLanguageOverride(defaults, "de");
    EXPECT_EQ(AppLanguage::launchLanguageCode(bundle, defaults, english), "en");
    AppLanguage::setLanguageOverride(defaults, std::nullopt);
    EXPECT_EQ(AppLanguage::languageOverride(defaults), std::nullopt);
    // An empty stored list counts as no choice.
    defaults.setTextList("AppleLanguages", {});
    EXPECT_EQ(AppLanguage::languageOverride(defaults), std::nullopt);
}

TEST(AppLanguage, NamesEachLanguageInItself) {
    struct Case {
        const char* code;
        const char* name;
    };
    // "zz" names no language, so the code itself is shown with a capital.
    const Case cases[] = {{"fr", "Français"}, {"en", "English"}, {"de", "Deutsch"}, {"zz", "Zz"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppLanguage::languageDisplayName(c.code), c.name);
}

} // namespace
} // namespace norvalle
