// The language of typed sentences by the installed libexttextcat fingerprints: a table of
// short planner sentences in French and English, the sentences too short to tell, and
// what happens without fingerprints.
#include "app/editor/assistant/TextcatRecogniser.hpp"

#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using ThingAssistant::language;

// The candidates given to the recogniser; the tests further down also pass other lists to show
// what the candidates change.
const std::vector<std::string> frenchAndEnglish{"en", "fr"};

// Each sentence with the language it is read in; "program" where the recogniser cannot
// tell French from English, so the program's language is kept.
struct Row {
    const char* sentence;
    const char* expected;
};

// The expected value is what language() returns, not the raw guess. A row marked "program" must
// therefore give "fr" in a French program and "en" in an English one.
const Row table[] = {
    {"vidange de la voiture tous les ans", "fr"},
    {"dentiste tous les six mois", "fr"},
    {"refaire mon passeport", "program"},
    {"appeler le plombier pour la chaudière", "fr"},
    {"ramoner la cheminée avant l'hiver", "fr"},
    {"contrôle technique de la voiture", "fr"},
    {"rendez-vous chez l'ophtalmo pour Léa", "fr"},
    {"changer les piles du détecteur de fumée", "fr"},
    {"payer la taxe foncière en octobre", "fr"},
    {"coupe de cheveux toutes les cinq semaines", "fr"},
    {"vaccin du chat chaque année", "fr"},
    {"arroser les plantes du balcon", "fr"},
    {"nettoyer le filtre de la hotte", "fr"},
    {"renouveler la carte d'identité de Paul", "fr"},
    {"visite chez le pédiatre pour les enfants", "fr"},
    {"détartrer la machine à café tous les mois", "fr"},
    {"entretien de la chaudière", "fr"},
    {"déclarer les impôts au printemps", "fr"},
    {"faire réviser le vélo", "fr"},
    {"changer les draps chaque semaine", "fr"},
    {"prendre rendez-vous chez le médecin", "fr"},
    {"tailler la haie du jardin", "fr"},
    {"remplacer la brosse à dents tous les trois mois", "fr"},
    {"vermifuger le chien", "fr"},
    {"vérifier la pression des pneus", "fr"},
    {"ostéopathe pour maman une fois par an", "fr"},
    {"nettoyer les gouttières en automne", "fr"},
    {"call the plumber about the boiler", "en"},
    {"dentist every six months", "en"},
    {"renew my passport", "en"},
    {"service the car every year", "en"},
    {"eye test for Emma", "en"},
    {"change the smoke alarm batteries", "en"},
    {"pay the council tax in April", "en"},
    {"haircut every five weeks", "en"},
    {"flea treatment for the cat monthly", "en"},
    {"water the balcony plants", "en"},
    {"clean the cooker hood filter", "en"},
    {"book a check-up with the doctor", "en"},
    {"descale the kettle every month", "en"},
    {"take the dog to the vet", "en"},
    {"renew the car insurance", "en"},
    {"sweep the chimney before winter", "en"},
    {"file my tax return in the spring", "en"},
    {"get the bike serviced", "en"},
    {"change the bed sheets every week", "en"},
    {"trim the garden hedge", "en"},
    {"replace my toothbrush every three months", "en"},
    {"check the tyre pressure", "en"},
    {"physiotherapy for dad once a year", "en"},
    {"clear the gutters in the autumn", "en"},
    {"MOT for the van", "en"},
    {"visit grandma on Sundays", "program"},
    {"defrost the freezer twice a year", "en"},
};

TEST(TextcatRecogniser, ShortPlannerSentencesAreReadInTheirLanguageOrTheProgramsNeverTheOther) {
    const TextcatRecogniser recogniser(TextcatRecogniser::installedFingerprints());
    for (const Row& row : table) {
        // Running each sentence under both program languages tells a recognised language from a
        // fallback. A French row that merely fell back would still pass with "fr" as the program's
        // language, but fail with "en".
        for (const std::string program : {"fr", "en"}) {
            // The comparison goes through std::string because comparing two char pointers would
            // compare addresses, not text.
            const std::string expected =
                row.expected == std::string("program") ? program : row.expected;
            EXPECT_EQ(language(row.sentence, frenchAndEnglish, recogniser, program), expected)
                << row.sentence << " in the " << program << " program";
        }
    }
}

TEST(TextcatRecogniser, ASentenceTooShortToTellGivesNoGuess) {
    const TextcatRecogniser recogniser(TextcatRecogniser::installedFingerprints());
    for (const char* sentence : {"", "   ", "dentiste", "vet", "Paul", "impôts", "garage",
                                 "rendez-vous", "taxes", "gas bill"}) {
        // No guess at all is expected here, not just an unlikely one. The next check shows the
        // result: "impôts" and "dentiste" are French words, yet the English program keeps "en".
        EXPECT_FALSE(recogniser.best(sentence, frenchAndEnglish)) << sentence;
        EXPECT_EQ(language(sentence, frenchAndEnglish, recogniser, "en"), "en") << sentence;
    }
}

TEST(TextcatRecogniser, OnlyTheCandidatesCanBeFoundAndAloneTheyAreSure) {
    const TextcatRecogniser recogniser(TextcatRecogniser::installedFingerprints());
    // Closer to Italian than to French without candidates.
    const char* sentence = "ramoner la cheminée avant l'hiver";
    // With only French and English allowed, the nearer Italian fingerprint is out of the running
    // and French is left alone, hence a probability of exactly 1.
    const auto french = recogniser.best(sentence, frenchAndEnglish);
    ASSERT_TRUE(french);
    EXPECT_EQ(french->code, "fr");
    EXPECT_EQ(french->probability, 1.0);
    // An empty candidate list means no restriction. The best guess is then another language, but
    // its probability stays below the believed limit, so language() would still keep the
    // program's.
    const auto unconstrained = recogniser.best(sentence, {});
    ASSERT_TRUE(unconstrained);
    EXPECT_NE(unconstrained->code, "fr");
    EXPECT_LT(unconstrained->probability, ThingAssistant::believedProbability);

    // Two languages the library does not tell apart are each half likely.
    const auto torn = recogniser.best("refaire mon passeport", frenchAndEnglish);
    ASSERT_TRUE(torn);
    // Two equal candidates share the probability, 1 / 2 = 0.5, which is below the limit. This is
    // why the same sentence is marked "program" in the table.
    EXPECT_EQ(torn->probability, 0.5);
}

TEST(TextcatRecogniser, WithoutFingerprintsEverySentenceKeepsTheProgramsLanguage) {
    TempFolder empty;
    // The folder has a fingerprint file for one candidate, but it is empty, and there is none for
    // the other. Neither may lead to a guess.
    writeFile(empty / "fr.lm", "");
    const TextcatRecogniser recogniser(empty.path());
    // Codes that would name a file elsewhere are never read.
    for (const std::vector<std::string>& candidates :
         {frenchAndEnglish, std::vector<std::string>{}, std::vector<std::string>{"../fr", "en/"}}) {
        // A new capture in each pass ties one line to one call. The same recogniser serves all
        // three passes, so a line written only the first time would fail the second.
        CapturedDiagnostics diagnostics;
        EXPECT_FALSE(recogniser.best("dentiste tous les six mois", candidates));
        ASSERT_EQ(diagnostics.lines().size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the prefix of the
        // line.
        EXPECT_EQ(diagnostics.lines()[0].rfind("ThingAssistant: ", 0), 0u);
    }
}

} // namespace
} // namespace norvalle
