/*
 * Checks a word search that ignores case, accents and word order. words folds a text and splits it
 * into words, and matches asks that each query word be found in some word of the item's texts.
 * prepare does the folding ahead, so that its result can be used for matching in place of the raw
 * text.
 */
#include "core/agenda/ListSearch.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvalle {
namespace {

using Words = std::vector<std::string>;

TEST(ListSearchWords, LowerCasesExpandsAndDropsAccents) {
    struct Case {
        const char* text;
        Words expected;
    };
    const Case cases[] = {
        {"Crème brûlée", {"creme", "brulee"}},
        {"Œuvre", {"oeuvre"}},
        {"Straße", {"strasse"}},
        {"Æther", {"aether"}},
        {"e-mail", {"e", "mail"}},
        {"C3PO", {"c3po"}},
        {"ΟΔΟΣ", {"οδοσ"}},            // final sigma folds to σ
        {"Cre\u0301me", {"creme"}},    // decomposed input
        {"x²y Ⅻ z", {"x", "y", "z"}},  // No and Nl split words
        {"tea, tea!", {"tea", "tea"}}, // repeated words stay
        {"  ,.;  ", {}},
        {"", {}},
        {"東京タワー", {"東京タワー"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListSearch::words(c.text), c.expected) << c.text;
    }
}

TEST(ListSearchWords, ExpandLigaturesKeepsOtherScalars) {
    // Ligatures are expanded and lower-cased here, but é keeps its accent: dropping accents is a
    // separate step.
    EXPECT_EQ(ListSearch::expandLigatures("Œé"), U"oe\u00E9");
    EXPECT_EQ(ListSearch::expandLigatures("ß!"), U"ss!");
}

TEST(ListSearchWords, EmptyQueryHasNoWords) {
    EXPECT_TRUE(ListSearch::isEmptyQuery(""));
    EXPECT_TRUE(ListSearch::isEmptyQuery(" - ; "));
    EXPECT_FALSE(ListSearch::isEmptyQuery(" a "));
}

TEST(ListSearchMatches, WordPrefixesInAnyOrder) {
    struct Case {
        const char* query;
        Words texts;
        bool expected;
    };
    // A query without words matches even an item without texts. Latin queries match from the start
    // of a word, so 3po misses C3PO, while the Japanese ones also match further in, because 東京タワー
    // has no spaces and stays one word.
    const Case cases[] = {
        {"", {}, true},
        {"  .,", {"anything"}, true},
        {"a", {}, false},
        {"a", {"--", "!!"}, false},
        {"bru", {"Crème brûlée"}, true},
        {"rulee", {"Crème brûlée"}, false},
        {"oeu", {"Œuvre"}, true},
        {"ss", {"Straße"}, false},
        {"strass", {"Straße"}, true},
        {"タワー", {"東京タワー"}, true},
        {"京", {"東京タワー"}, true},
        {"ワ", {"東京タワー"}, true},
        {"3po", {"C3PO"}, false},
        {"c3", {"C3PO"}, true},
        {"jean paul", {"Paul Jean"}, true},
        {"Jean", {"Jean-Paul"}, true},
        {"jean marc", {"Jean-Paul"}, false},
        {"BRÛLÉE", {"creme brulee"}, true},
        {"brulee", {"CRÈME BRÛLÉE"}, true},
        {"ann", {"Groupe", "Anne Martin"}, true}, // any text of the item
        {"jo jon", {"Jonathan"}, true},           // two words in one item word
        {"creme longer", {"Crème"}, false},
        {"cremes", {"Crème"}, false}, // longer than the word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListSearch::matches(c.query, c.texts), c.expected) << c.query;
        // Prepared texts must give the same answer as raw ones, or the two overloads could not
        // replace each other.
        EXPECT_EQ(ListSearch::matches(ListSearch::prepare(c.query), ListSearch::prepare(c.texts)),
                  c.expected)
            << c.query << ", read once";
    }
}

} // namespace
} // namespace norvalle
