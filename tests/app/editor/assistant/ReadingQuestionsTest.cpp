// What a reading asks the model: the choice lists, the prompts, the schema, and when the
// matching question is left out.
#include "app/editor/assistant/ReadingQuestions.hpp"

#include "app/editor/assistant/AssistantPrompts.hpp"
#include "app/editor/assistant/GenerationSchema.hpp"
#include "tests/support/assistant/StrictSchema.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace ThingAssistant;

// The two bounds are left empty, so a test that needs a minimum or maximum sets it on the returned
// field.
Field field(std::string name, std::string type, std::optional<Choices> choices = std::nullopt) {
    return {std::move(name),    std::move(type), "what it is",
            std::move(choices), std::nullopt,    std::nullopt};
}

// The repeats are deliberate: two kinds share the name "Santé", two contacts have exactly the same
// names, and "Emma Roy" stands twice among the contact names. The tests below rely on them to show
// that each name is offered once.
ReadingContext someContext() {
    ReadingContext context;
    context.kinds = {{"health", {"Santé"}}, {"home", {"Maison"}}, {"car", {"Santé"}}};
    context.people = {{"c1", {"Emma Roy", "Emma", "Emma Roy"}},
                      {"c2", {"Emma Roy", "Emma", "Emma Roy"}},
                      {"work", {"Travail"}}};
    context.contactNames = {"Emma Roy", "Emma Roy", "Léo"};
    context.groupNames = {"Travail"};
    context.catalog = {{"dentist", "Dentiste", "Santé"}, {"boiler", "Chaudière", "Maison"}};
    return context;
}

// The language is "fr" and the reading has French example lines, so its instructions gain a second
// line, while the match has no examples. The sentence keeps its outer spaces and full stop to show
// which prompts pass it on as typed.
ReadingInput someInput(ReadingContext context = someContext()) {
    ReadingInput input;
    input.file.read = {{"Read."},
                       std::map<std::string, std::vector<std::string>>{{"fr", {"Exemple."}}},
                       {field("title", "string"), field("kind", "string", ChoiceToken::kinds)}};
    input.file.match = {
        {"Match."},
        std::nullopt,
        {field("closest", "string", ChoiceToken::suggestions), field("same", "boolean")}};
    input.context = std::move(context);
    input.sentence = "  dentiste pour Emma.  ";
    input.language = "fr";
    return input;
}

std::vector<std::string> texts(const JSONValue& array) {
    return array.decoded<std::vector<std::string>>();
}

TEST(ChoiceLists, EachListOnceWithNoneFirstWhereNothingMayApply) {
    const ChoiceLists lists = choiceLists(someContext());
    // "Santé" comes from both health and car and keeps its first place. There is no "none" among
    // the kinds, unlike the other lists checked here.
    EXPECT_EQ(lists.at("kinds"), (std::vector<std::string>{"Santé", "Maison"}));
    // The three entries hold seven names in all, 3 + 3 + 1, which come down to three different
    // ones after "none".
    EXPECT_EQ(lists.at("people"),
              (std::vector<std::string>{"none", "Emma Roy", "Emma", "Travail"}));
    EXPECT_EQ(lists.at("suggestions"), (std::vector<std::string>{"none", "Dentiste", "Chaudière"}));
    // Twelve months after a leading "none" make 13, which puts january at index 1.
    ASSERT_EQ(lists.at("months").size(), 13u);
    EXPECT_EQ(lists.at("months")[1], "january");

    // With nothing to offer, people and suggestions still allow "none", but kinds is left with no
    // value at all. That empty list is what makes the schema fail further down.
    const ChoiceLists empty = choiceLists({});
    EXPECT_TRUE(empty.at("kinds").empty());
    EXPECT_EQ(empty.at("people"), std::vector<std::string>{"none"});
    EXPECT_EQ(empty.at("suggestions"), std::vector<std::string>{"none"});
}

TEST(ReadingPrompt, ThreeLinesWithNamesOnceOrNone) {
    // The contacts line is built from contactNames, not from every name in people: "Emma" alone
    // does not appear, and the doubled "Emma Roy" is written once.
    EXPECT_EQ(readingPrompt("dentiste pour Emma", someContext()),
              "Sentence: dentiste pour Emma\nTheir contacts: Emma Roy, Léo\n"
              "Their groups, each a list of their contacts: Travail");
    EXPECT_EQ(
        readingPrompt("x", {}),
        "Sentence: x\nTheir contacts: none\nTheir groups, each a list of their contacts: none");
}

TEST(GenerationSchema, EveryFieldRequiredAndTypedWithItsGuides) {
    Field every = field("every", "integer");
    every.minimum = 1;
    Field ago = field("lastAgoCount", "integer");
    ago.minimum = 1;
    ago.maximum = 99;
    // "days" is listed twice in unit, and the schema must give it once. The type "text" is the
    // configuration's own word and has to come out as the JSON Schema type "string".
    const std::vector<Field> fields{
        field("title", "text"),
        field("kind", "string", ChoiceToken::kinds),
        field("unit", "string", std::vector<std::string>{"none", "days", "weeks", "days"}),
        field("onlyOnce", "boolean"),
        every,
        ago};
    const JSONValue schema = objectSchema(fields, choiceLists(someContext()));
    EXPECT_EQ(schema.find("type")->asString(), "object");
    EXPECT_EQ(
        texts(*schema.find("required")),
        (std::vector<std::string>{"title", "kind", "unit", "onlyOnce", "every", "lastAgoCount"}));
    EXPECT_EQ(testing::strictRuleBreaches(schema), std::vector<std::string>{});
    const JSONValue& properties = *schema.find("properties");
    EXPECT_EQ(properties.find("title")->find("type")->asString(), "string");
    // A field without choices gets no enum, so its text stays free.
    EXPECT_FALSE(properties.find("title")->find("enum"));
    EXPECT_EQ(properties.find("title")->find("description")->asString(), "what it is");
    EXPECT_EQ(texts(*properties.find("kind")->find("enum")),
              (std::vector<std::string>{"Santé", "Maison"}));
    EXPECT_EQ(texts(*properties.find("unit")->find("enum")),
              (std::vector<std::string>{"none", "days", "weeks"}));
    EXPECT_EQ(properties.find("onlyOnce")->find("type")->asString(), "boolean");
    EXPECT_EQ(*properties.find("every")->find("minimum"), JSONValue(1));
    // Only the bounds a field has are written: every has a minimum of 1 and no maximum, so that
    // key is absent.
    EXPECT_FALSE(properties.find("every")->find("maximum"));
    EXPECT_EQ(*properties.find("lastAgoCount")->find("maximum"), JSONValue(99));
}

TEST(StrictRule, TellsAPropertyLeftOutOfTheRequiredOnesAndAnObjectLeftOpen) {
    JSONValue schema = objectSchema({field("title", "string"), field("unit", "string")}, {});
    // Shrinking the required list to title makes unit a breach, and match becomes another once it
    // is added below. Opening the nested object gives the third.
    schema.set("required", JSONValue::parse(R"(["title"])"));
    JSONValue nested = objectSchema({field("same", "boolean")}, {});
    nested.set("additionalProperties", true);
    // This is a copy, so the changed properties must be set back into the schema afterwards or
    // match would not be part of it.
    JSONValue properties = *schema.find("properties");
    properties.set("match", nested);
    schema.set("properties", properties);
    EXPECT_EQ(
        testing::strictRuleBreaches(schema),
        (std::vector<std::string>{"schema: match is not required", "schema: unit is not required",
                                  "schema.match: additionalProperties is not false"}));
}

TEST(GenerationSchema, AFieldThatAllowsNothingMakesNoSchema) {
    // An empty context leaves the {kinds} field without a single allowed value, and the second
    // case does the same with a written-out empty list. Either way an exception is thrown rather
    // than an enum that nothing can satisfy.
    EXPECT_THROW(readingQuestion(someInput(ReadingContext{})), SchemaFailure);
    EXPECT_THROW(objectSchema({field("unit", "string", std::vector<std::string>{})}, {}),
                 SchemaFailure);
}

TEST(ReadingQuestion, InstructionsInTheLanguagePromptAndSchemaNamed) {
    const ModelQuestion question = readingQuestion(someInput());
    EXPECT_EQ(question.instructions, "Read.\nExemple.");
    EXPECT_EQ(question.schemaName, "ThingProposal");
    // The sentence goes in untrimmed: of the three spaces after the colon, one belongs to the
    // label and two to the sentence.
    EXPECT_EQ(question.prompt.substr(0, question.prompt.find('\n')),
              "Sentence:   dentiste pour Emma.  ");
}

TEST(MatchingQuestion, NamesTheTidiedTitleAndListsTheCatalog) {
    ThingProposal proposal;
    // Tidying drops the outer spaces and the full stop and raises the first letter, giving
    // "Dentiste" in the prompt. The sentence beside it stays as typed.
    proposal.title = "  dentiste.  ";
    const std::optional<ModelQuestion> question = matchingQuestion(someInput(), proposal);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->prompt, "Their name: Dentiste\nTheir sentence:   dentiste pour Emma.  \n"
                                "The things the app knows:\n- Dentiste (Santé)\n"
                                "- Chaudière (Maison)");
    EXPECT_EQ(question->instructions, "Match.");
    EXPECT_EQ(question->schemaName, "Suggestion");
    EXPECT_EQ(texts(*question->schema.find("properties")->find("closest")->find("enum")),
              (std::vector<std::string>{"none", "Dentiste", "Chaudière"}));
}

// Four reasons to ask nothing: no title, a title of which tidying leaves nothing, no catalog to
// choose from, and a match field that allows no value. In the last case matchingQuestion returns
// nothing, where readingQuestion throws for the same kind of fault.
TEST(MatchingQuestion, SkippedWithoutATidyTitleOrACatalog) {
    ThingProposal untitled;
    ThingProposal onlyMarks;
    onlyMarks.title = " !.! ";
    ThingProposal titled;
    titled.title = "Dentiste";
    ReadingContext noCatalog = someContext();
    noCatalog.catalog.clear();
    ReadingInput badSchema = someInput();
    badSchema.file.match.fields.push_back(field("unit", "string", std::vector<std::string>{}));

    EXPECT_FALSE(matchingQuestion(someInput(), untitled));
    EXPECT_FALSE(matchingQuestion(someInput(), onlyMarks));
    EXPECT_FALSE(matchingQuestion(someInput(noCatalog), titled));
    EXPECT_FALSE(matchingQuestion(badSchema, titled));
}

TEST(MatchingQuestion, TheMatchReplacesClosestAndSameEvenWhenAbsent) {
    ThingProposal read;
    read.title = "  dentiste. ";
    read.closest = "Dentiste";
    read.same = true;
    ThingProposal match;
    match.closest = "none";
    // Both answers are taken from the match as a pair. If the reading's same were kept when the
    // match gives none, its true would stand beside a closest of "none", a pairing neither answer
    // made. The title stays the reading's own, untidied.
    const ThingProposal matched = withMatch(read, match);
    EXPECT_EQ(matched.title, "  dentiste. ");
    EXPECT_EQ(matched.closest, "none");
    EXPECT_FALSE(matched.same);
}

} // namespace
} // namespace norvalle
