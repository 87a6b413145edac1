/*
 * Checks how text stored per language is chosen and then typeset. A language is picked first, and
 * the spacing rules registered for that picked language are then applied to the text or to each
 * list entry. When no language can be picked, a text comes back as no value and a list comes back
 * empty.
 */
#include "core/records/DataText.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

const NonBreakingSpaces french{":;!?\u00bb", "\u00ab"};

TEST(NonBreakingSpacesTest, ReplacesSpacesNextToMarks) {
    // One plain space touching a mark is replaced, so of two spaces before a colon the first
    // stays. Tabs and existing non-breaking spaces are left as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"a : b", "a\u00a0: b"},
        {"a  : b", "a \u00a0: b"},
        {"\u00ab  oui \u00bb", "\u00ab\u00a0 oui\u00a0\u00bb"},
        {" :", "\u00a0:"},
        {"\u00ab ", "\u00ab\u00a0"},
        {"a\t: b\u00a0!", "a\t: b\u00a0!"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(french.apply(input), expected) << input;
    }
    EXPECT_EQ(JSONValue::parse(R"({"before":":","after":""})").decoded<NonBreakingSpaces>(),
              (NonBreakingSpaces{":", ""}));
}

TEST(DataTextTest, PicksTheLanguage) {
    std::map<std::string, std::string> table{{"de", "Hallo"}, {"fr", "Salut :"}};
    EXPECT_EQ(DataText::pickLanguage(table, "it", {}), "fr");
    EXPECT_EQ(DataText::pickLanguage(table, "it", {"de"}), "de");
    // A regional tag is not shortened to its base language: de-CH misses the German entry and
    // falls back to fr.
    EXPECT_EQ(DataText::pickLanguage(table, "de-CH", {}), "fr");
    EXPECT_EQ(DataText::pickLanguage(std::map<std::string, int>{}, "fr", {}), std::nullopt);
    EXPECT_EQ(DataText::pickLanguage(std::map<std::string, int>{{"en", 1}}, "it", {}),
              std::nullopt);

    DataText::Rules rules{{"fr", french}};
    EXPECT_EQ(DataText::localizedText(table, "fr", {}, rules), "Salut\u00a0:");
    EXPECT_EQ(DataText::localizedText({{"en", "Hi :"}}, "en", {}, rules), "Hi :");
    EXPECT_EQ(DataText::localizedText({{"en", "Hi"}}, "it", {}, rules), std::nullopt);

    std::map<std::string, std::vector<std::string>> lists{{"fr", {"a ?", "b"}}};
    // The request was for it, but the fr list was picked, so the French rules apply.
    EXPECT_EQ(DataText::localizedList(lists, "it", {}, rules),
              (std::vector<std::string>{"a\u00a0?", "b"}));
    EXPECT_TRUE(DataText::localizedList({{"en", {"x"}}}, "it", {}, rules).empty());
}

} // namespace
} // namespace norvalle
