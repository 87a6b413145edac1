// The assistant's configuration: the shipped file, the refusals that leave the
// assistant without instructions, and the choice of example lines and language.
#include "app/editor/assistant/ThingAssistantFile.hpp"

#include "app/editor/assistant/AssistantInstructions.hpp"
#include "app/editor/assistant/ReadingQuestions.hpp"
#include "app/editor/assistant/SentenceLanguage.hpp"
#include "core/planners/ProposedAnswers.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace ThingAssistant;

const std::filesystem::path shippedFile =
    std::filesystem::path(NORVALLE_RESOURCE_DIR) / "assist.json";

// The text is pasted unquoted between the brackets, so it must be one complete JSON object. The
// rest of the reading is valid, which leaves the field as the only thing under test.
JSONValue readingWithField(const std::string& field) {
    return JSONValue::parse(R"({"instructions": ["Read."], "fields": [)" + field + "]}");
}

// decodeFile refuses a file that lacks either reading, so a plain valid match goes along with the
// read field being tested.
File fileWithReadField(const std::string& field) {
    JSONValue json = JSONValue::object();
    json.set("read", readingWithField(field));
    json.set("match",
             readingWithField(R"({"name": "same", "type": "boolean", "description": "d"})"));
    return decodeFile(json);
}

// Returns a reference into the caller's vector, which must stay alive while the reference is used.
// A missing name throws with that name in the message, so a field renamed in the shipped file is
// easy to trace.
const Field& fieldNamed(const std::vector<Field>& fields, const std::string& name) {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const Field& field) { return field.name == name; });
    if (found == fields.end()) {
        throw std::out_of_range("no field " + name);
    }
    return *found;
}

TEST(ThingAssistantFile, TheShippedFileLoadsWithTokensAndLists) {
    CapturedDiagnostics diagnostics;
    const std::optional<File> file = loadFile(shippedFile);
    ASSERT_TRUE(file);
    EXPECT_TRUE(diagnostics.lines().empty());
    // English examples matter more than the others, because they are the ones used when a language
    // has none of its own.
    EXPECT_TRUE(file->read.examples && file->read.examples->contains("en"));
    EXPECT_FALSE(file->match.examples);
    EXPECT_EQ(fieldNamed(file->read.fields, "kind").choices, Choices(ChoiceToken::kinds));
    // Taken by position: the field tied to the catalog suggestions has to be the first one of the
    // match.
    const Field& closest = file->match.fields.front();
    EXPECT_EQ(closest.choices, Choices(ChoiceToken::suggestions));
}

// The model is bound to counts and units the reader turns into a duration, and to "none"
// where a sentence gives no rhythm or no time ago, which the reader turns into nothing.
TEST(ThingAssistantFile, TheShippedDurationsAreAskedAsTheReaderTakesThem) {
    const std::optional<File> file = loadFile(shippedFile);
    ASSERT_TRUE(file);
    for (const auto& [countName, unitName] :
         {std::pair{"every", "unit"}, std::pair{"lastAgoCount", "lastAgoUnit"}}) {
        SCOPED_TRACE(countName);
        const Field& count = fieldNamed(file->read.fields, countName);
        const Field& unit = fieldNamed(file->read.fields, unitName);
        // Both bounds and the choices are dereferenced below, so the test stops here if the
        // shipped field lacks one of them.
        ASSERT_TRUE(count.minimum && count.maximum && unit.choices);
        const auto& words = std::get<std::vector<std::string>>(*unit.choices);
        // The list must be written out in the file; std::get throws if the choices are a token
        // instead.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front(), "none");
        // Each unit is tried with the smallest and the largest count the model may give. Every
        // unit but "none" must make a duration at both ends, and "none" must make nothing even
        // with a valid count. A bound or unit added to the file that ProposedAnswers cannot turn
        // into a duration fails here.
        for (const std::string& word : words) {
            const bool read = word != "none";
            EXPECT_EQ(ProposedAnswers::duration(*count.minimum, word).has_value(), read) << word;
            EXPECT_EQ(ProposedAnswers::duration(*count.maximum, word).has_value(), read) << word;
        }
    }
}

TEST(ThingAssistantFile, AFieldDecodesItsChoicesAndBounds) {
    // front() refers into a temporary File, so the field is copied into a value before that File
    // is gone. Binding a reference here would leave it dangling.
    const Field listed =
        fileWithReadField(
            R"({"name": "unit", "type": "string", "description": "d", "choices": ["days", "weeks"]})")
            .read.fields.front();
    EXPECT_EQ(listed.choices, Choices(std::vector<std::string>{"days", "weeks"}));
    const Field counted =
        fileWithReadField(
            R"({"name": "every", "type": "integer", "description": "d", "minimum": 1})")
            .read.fields.front();
    EXPECT_EQ(counted.minimum, 1);
    EXPECT_FALSE(counted.maximum);
    EXPECT_FALSE(counted.choices);
}

TEST(ThingAssistantFile, RefusesAFileThatDoesNotDescribeBothReadings) {
    const char* refused[] = {
        // A token spelled otherwise, or in another case.
        R"({"read": {"instructions": [], "fields": [{"name": "k", "type": "string", "description": "d", "choices": "{Kinds}"}]}, "match": {"instructions": [], "fields": []}})",
        R"({"read": {"instructions": [], "fields": [{"name": "k", "type": "string", "description": "d", "choices": "kinds"}]}, "match": {"instructions": [], "fields": []}})",
        // Choices that are neither a list of texts nor a text.
        R"({"read": {"instructions": [], "fields": [{"name": "k", "type": "string", "description": "d", "choices": 3}]}, "match": {"instructions": [], "fields": []}})",
        R"({"read": {"instructions": [], "fields": [{"name": "k", "type": "string", "description": "d", "choices": [1, 2]}]}, "match": {"instructions": [], "fields": []}})",
        // A reading missing, or a required key of a field.
        R"({"read": {"instructions": [], "fields": []}})",
        R"({"match": {"instructions": [], "fields": []}})",
        R"({"read": {"instructions": [], "fields": [{"name": "k", "type": "string"}]}, "match": {"instructions": [], "fields": []}})",
        R"({"read": {"fields": []}, "match": {"instructions": [], "fields": []}})",
    };
    for (const char* text : refused) {
        EXPECT_THROW(decodeFile(JSONValue::parse(text)), JSONDecodingError) << text;
    }
    // EXPECT_THROW does not hand over the exception, so the first text is decoded again to read
    // its message. If nothing were thrown this block would pass silently, but the loop above has
    // already failed the test in that case.
    try {
        decodeFile(JSONValue::parse(refused[0]));
    } catch (const JSONDecodingError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("choices: a list, {kinds}, {people}, {months} or {suggestions}"),
                  std::string::npos);
    }
}

TEST(ThingAssistantFile, ABadOrMissingFileGivesNoneWithOneLine) {
    TempFolder folder;
    // Four ways to fail: valid JSON without a match, text that is not JSON, a folder in place of a
    // file, and a path that does not exist. Each must give no file and one line that names the
    // path, with no exception reaching the caller.
    writeFile(folder / "assist.json", R"({"read": {"instructions": [], "fields": []}})");
    writeFile(folder / "garbage.json", "{not json");
    std::filesystem::create_directory(folder / "folder.json");
    for (const char* name : {"assist.json", "garbage.json", "folder.json", "missing.json"}) {
        // Renewed for each name, so that the count of one line belongs to a single load.
        CapturedDiagnostics diagnostics;
        EXPECT_FALSE(loadFile(folder / name)) << name;
        ASSERT_EQ(diagnostics.lines().size(), 1u) << name;
        EXPECT_NE(diagnostics.lines().front().find(name), std::string::npos);
    }
}

TEST(AssistantInstructions, TheLinesThenTheExamplesOfTheLanguageElseEnglish) {
    const std::vector<std::string> lines{"Read the sentence.", "Fill the fields."};
    const std::map<std::string, std::vector<std::string>> twoLanguages{
        {"en", {"Example: dentist."}}, {"fr", {"Exemple : dentiste.", "Exemple : garage."}}};
    struct Case {
        std::string language;
        std::optional<std::map<std::string, std::vector<std::string>>> examples;
        std::string expected;
    };
    // In order: the language's own examples; English ones for a language without any; none when
    // English is missing too, since French lines are not borrowed for German; and none for an
    // empty or absent map.
    const Case cases[] = {
        {"fr", twoLanguages,
         "Read the sentence.\nFill the fields.\nExemple : dentiste.\nExemple : garage."},
        {"de", twoLanguages, "Read the sentence.\nFill the fields.\nExample: dentist."},
        {"de", std::map<std::string, std::vector<std::string>>{{"fr", {"Exemple."}}},
         "Read the sentence.\nFill the fields."},
        {"en", std::map<std::string, std::vector<std::string>>{},
         "Read the sentence.\nFill the fields."},
        {"en", std::nullopt, "Read the sentence.\nFill the fields."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instructions(c.language, lines, c.examples), c.expected) << c.language;
    }
}

// A recogniser that gives one scripted guess and keeps what it was asked.
class ScriptedRecogniser final : public SentenceLanguage {
public:
    explicit ScriptedRecogniser(std::optional<LanguageHypothesis> guess)
        : guess_(std::move(guess)) {}
    std::optional<LanguageHypothesis>
    best(std::string_view, const std::vector<std::string>& candidates) const override {
        // Keeps the latest candidates only; each call replaces the ones before.
        asked = candidates;
        return guess_;
    }
    // Mutable because best() is const in the interface, yet has to note what it was asked.
    mutable std::vector<std::string> asked;

private:
    std::optional<LanguageHypothesis> guess_;
};

TEST(SentenceLanguageChoice, BelievesTheRecogniserFromEightTenthsElseTheApplication) {
    struct Case {
        std::optional<LanguageHypothesis> guess;
        std::string expected;
    };
    // The limit itself counts as believed: 0.8 gives "de" while 0.79 falls back to "fr". The
    // sentence has no influence, since the guess is scripted.
    const Case cases[] = {
        {LanguageHypothesis{"de", 0.9}, "de"},
        {LanguageHypothesis{"de", 0.8}, "de"},
        {LanguageHypothesis{"de", 0.79}, "fr"},
        {std::nullopt, "fr"},
    };
    for (const Case& c : cases) {
        const ScriptedRecogniser recogniser(c.guess);
        EXPECT_EQ(language("Zahnarzt alle sechs Monate", {"en", "de"}, recogniser, "fr"),
                  c.expected);
        EXPECT_EQ(recogniser.asked, (std::vector<std::string>{"en", "de"}));
    }
}

TEST(SentenceLanguageChoice, AReadingShowsTheExamplesOfTheRecognisedLanguage) {
    const File shipped = *loadFile(shippedFile);
    const ScriptedRecogniser sure(LanguageHypothesis{"en", 0.9});
    const ReadingInput english = readingInput(shipped, {}, "dentist every six months", sure, "fr");
    // The candidates are the languages the shipped reading has examples for, so a recognised
    // language has example lines to show.
    EXPECT_EQ(sure.asked, (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(english.language, "en");
    EXPECT_EQ(english.sentence, "dentist every six months");

    const ScriptedRecogniser unsure(LanguageHypothesis{"en", 0.7});
    // The same guess at 0.7 is below the limit, so the language passed in by the application is
    // used.
    EXPECT_EQ(readingInput(shipped, {}, "dentist", unsure, "fr").language, "fr");

    File withoutExamples = shipped;
    // Without examples there is nothing to restrict the guess to. The recogniser is asked with an
    // empty list, and "de" is accepted although the shipped file has no German lines.
    withoutExamples.read.examples.reset();
    const ScriptedRecogniser unconstrained(LanguageHypothesis{"de", 0.95});
    EXPECT_EQ(readingInput(withoutExamples, {}, "Zahnarzt", unconstrained, "fr").language, "de");
    EXPECT_TRUE(unconstrained.asked.empty());
}

} // namespace
} // namespace norvalle
