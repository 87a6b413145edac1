/*
 * Checks the translated phrases: those with a count, sentences with places to fill, the fallback
 * to French, and the diagnostics for a missing key or table. The wording cases use the pinned
 * French and English locales, while the fallback cases build their own Phrases and collect the
 * reported lines. The last case applies the French spacing rule directly to a text.
 */
#include "app/presentation/Phrases.hpp"

#include "app/presentation/PunctuationSpacing.hpp"
#include "tests/app/presentation/PinnedLocales.hpp"

#include <gtest/gtest.h>

namespace norvalle::testing {
namespace {

TEST(Phrases, CountPhrasesUseTheSingularKeyForOneAndGroupOtherCounts) {
    const struct {
        // Only exactly 1 takes the singular; 0 and -1 take the plural in both languages. 1234 is
        // grouped with a narrow no-break space in French and with a comma in English.
        std::int64_t count;
        const char* fr;
        const char* en;
    } cases[] = {
        {1, "et 1 autre", "and 1 more"},
        {0, "et 0 autres", "and 0 more"},
        {2, "et 2 autres", "and 2 more"},
        {-1, "et -1 autres", "and -1 more"},
        {1234, "et 1\u202f234 autres", "and 1,234 more"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(french().phrases().countPhrase("contacts.more", test.count), test.fr)
            << test.count;
        EXPECT_EQ(english().phrases().countPhrase("contacts.more", test.count), test.en)
            << test.count;
    }
}

// The places have to be filled in one pass: if %1 were replaced first and %2 after it, the title
// "Pay %2 now" would take in the date. In the French case the full stop of "janv." also ends the
// sentence.
TEST(Phrases, SentencesFillEachPlaceOnceAndNeverDoubleAFullStop) {
    // A title that holds a place marker stays as typed.
    EXPECT_EQ(english().phrases().sentence("toast.doneOn", {"Pay %2 now", "Sat, Jan 4"}),
              "“Pay %2 now” done on Sat, Jan 4.");
    EXPECT_EQ(french().phrases().sentence("status.overdue", {"4 janv."}),
              "En retard depuis le 4 janv.");
    EXPECT_EQ(english().phrases().sentence("drop.when", {"Sat, Jan 4", "9:30\u202fAM"}),
              "Sat, Jan 4 at 9:30\u202fAM");
}

TEST(Phrases, FallsBackToFrenchAndShowsAKeyNoTableHoldsWithOneDiagnostic) {
    CapturedDiagnostics diagnostics;
    const Phrases partial(NORVALLE_PARTIAL_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    EXPECT_EQ(partial.text("status.toDo"), "To do, from the small table");
    EXPECT_EQ(partial.text("status.ended"), "Terminé");
    EXPECT_TRUE(diagnostics.lines.empty());
    EXPECT_EQ(partial.text("no.such.key"), "no.such.key");
    EXPECT_EQ(partial.countPhrase("no.such.key", 2), "no.such.key");
    // The key was asked for twice, through text() and countPhrase(), but is reported once.
    EXPECT_EQ(diagnostics.lines, std::vector<std::string>{"Translations: no text for no.such.key"});
}

TEST(Phrases, ReportsATableThatDoesNotLoadAndStillAnswersInFrench) {
    // Set up before the Phrases object, so that a line reported during its construction is caught
    // too.
    CapturedDiagnostics diagnostics;
    const Phrases german(NORVALLE_TRANSLATION_DIR, DisplayLocale{"de", "DE"});
    EXPECT_EQ(german.text("status.ended"), "Terminé");
    ASSERT_EQ(diagnostics.lines.size(), 1u);
    EXPECT_NE(diagnostics.lines[0].find("Translations: no table at "), std::string::npos);
}

TEST(PunctuationSpacing, KeepsFrenchHighPunctuationOnItsLine) {
    const auto& rules = punctuationSpacing();
    ASSERT_EQ(rules.size(), 1u);
    const NonBreakingSpaces& french = rules.at("fr");
    // The space before : ; ? ! and » and the one after « become U+00A0; the other spaces stay
    // ordinary ones, so the line can still break there.
    EXPECT_EQ(french.apply(" : début ; « cité » ? oui ! fin"),
              "\u00a0: début\u00a0; «\u00a0cité\u00a0»\u00a0? oui\u00a0! fin");
    EXPECT_EQ(french.apply("a - b, c. d"), "a - b, c. d");
}

} // namespace
} // namespace norvalle::testing
