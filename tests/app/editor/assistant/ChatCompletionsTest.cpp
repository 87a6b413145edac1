// The chat-completions exchange and the settings that switch the assistant on.
#include "app/editor/assistant/ChatCompletions.hpp"

#include "app/editor/assistant/AssistantAvailability.hpp"
#include "app/editor/assistant/AssistantSettings.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/MemoryDefaults.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// The body is parsed again and checked key by key, so neither key order nor spacing matters.
TEST(ChatCompletionsRequest, SystemAndUserMessagesGreedyUnderAStrictSchema) {
    JSONValue schema = JSONValue::object();
    schema.set("type", "object");
    const ModelQuestion question{"Read.\nExample.", "Sentence: x", "ThingProposal", schema};

    const JSONValue body = JSONValue::parse(ChatCompletions::requestBody(question, "qwen3"));
    EXPECT_EQ(body.find("model")->asString(), "qwen3");
    // Temperature 0 asks for the likeliest answer each time instead of a varied one.
    EXPECT_EQ(*body.find("temperature"), JSONValue(0));
    const auto& messages = body.find("messages")->asArray();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].find("role")->asString(), "system");
    EXPECT_EQ(messages[0].find("content")->asString(), "Read.\nExample.");
    EXPECT_EQ(messages[1].find("role")->asString(), "user");
    EXPECT_EQ(messages[1].find("content")->asString(), "Sentence: x");
    const JSONValue& format = *body.find("response_format");
    EXPECT_EQ(format.find("type")->asString(), "json_schema");
    EXPECT_EQ(format.find("json_schema")->find("name")->asString(), "ThingProposal");
    EXPECT_EQ(*format.find("json_schema")->find("strict"), JSONValue(true));
    EXPECT_EQ(*format.find("json_schema")->find("schema"), schema);

    // Without a configured model the key is left out altogether, rather than sent as null.
    EXPECT_FALSE(
        JSONValue::parse(ChatCompletions::requestBody(question, std::nullopt)).find("model"));
}

TEST(ChatCompletionsAnswer, ReadsTheFirstChoiceAndRefusesAnythingElse) {
    // The content is itself a string holding JSON. Reading it removes one level of escaping and
    // leaves {"a": 1} as text, which decodeProposal parses in a separate step.
    const HttpResponse good{200, {}, R"({"choices": [{"message": {"content": "{\"a\": 1}"}}]})"};
    EXPECT_EQ(ChatCompletions::generatedContent(good), R"({"a": 1})");

    // The first body is well formed, so its status 500 alone must be enough to refuse it. The
    // others fail at different depths: a redirect, a body that is not JSON, no choices, null
    // content, and an array where an object belongs.
    const HttpResponse refused[] = {
        {500, {}, R"({"choices": [{"message": {"content": "{}"}}]})"},
        {302, {{"Location", "https://elsewhere.example/"}}, ""},
        {200, {}, "<html>busy</html>"},
        {200, {}, R"({"choices": []})"},
        {200, {}, R"({"choices": [{"message": {"content": null}}]})"},
        {200, {}, R"([1, 2])"},
    };
    for (const HttpResponse& response : refused) {
        EXPECT_THROW(ChatCompletions::generatedContent(response), LanguageModelFailure)
            << response.status << " " << response.body;
    }
}

TEST(ChatCompletionsAnswer, DecodesAProposalWithNullAsAbsentAndOtherKeysIgnored) {
    // An explicit null reads the same as a missing key, and "mood", which the proposal does not
    // know, is passed over without an error.
    const ThingProposal proposal = ChatCompletions::decodeProposal(
        R"({"title": "Dentiste", "who": null, "every": 6, "same": false, "mood": "calm"})");
    EXPECT_EQ(proposal.title, "Dentiste");
    EXPECT_FALSE(proposal.who);
    EXPECT_EQ(proposal.every, 6);
    EXPECT_EQ(proposal.same, false);

    // Types are not converted: "six" and 6.5 are both refused for a whole number, as is a list for
    // the title. A bare string is valid JSON but not an object.
    for (const char* content : {R"({"every": "six"})", R"({"every": 6.5})", R"("Dentiste")",
                                "not json", R"({"title": ["a"]})"}) {
        // The exception is caught by hand because its message and its timedOut flag are checked
        // too: a malformed answer must not pass for a timeout.
        try {
            ChatCompletions::decodeProposal(content);
            ADD_FAILURE() << content;
        } catch (const LanguageModelFailure& failure) {
            // What the model wrote is never repeated in the message.
            EXPECT_EQ(std::string(failure.what()).find("six"), std::string::npos);
            EXPECT_FALSE(failure.timedOut);
        }
    }
}

TEST(AssistantSettingsReading, OnlyAnEndpointOverHttpsOrToThisComputerSwitchesItOn) {
    struct Case {
        const char* endpoint;
        std::optional<std::string> expected;
        bool diagnosed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/v1/", "http://127.0.0.1:8080/v1", false},
        {"http://localhost:11434/v1", "http://localhost:11434/v1", false},
        {"https://models.example.org/v1", "https://models.example.org/v1", false},
        {"http://models.example.org/v1", std::nullopt, true},
        {"http://192.168.1.20:8080/v1", std::nullopt, true},
        {"file:///etc/passwd", std::nullopt, true},
        {"", std::nullopt, false},
    };
    for (const Case& c : cases) {
        MemoryDefaults defaults;
        defaults.setString("assistant.endpoint", c.endpoint);
        CapturedDiagnostics diagnostics;
        const auto settings = AssistantSettings::read(defaults);
        EXPECT_EQ(settings ? std::optional(settings->endpoint) : std::nullopt, c.expected)
            << c.endpoint;
        EXPECT_EQ(diagnostics.lines().size(), c.diagnosed ? 1u : 0u) << c.endpoint;
        // The diagnostic may say that an endpoint was refused but must not repeat its host.
        EXPECT_EQ(diagnostics.text().find("example.org"), std::string::npos);
    }
    // With no endpoint stored at all there are no settings.
    EXPECT_FALSE(AssistantSettings::read(MemoryDefaults()));
}

TEST(AssistantSettingsReading, ModelAndTimeWithThirtySecondsByDefault) {
    struct Case {
        std::optional<JSONValue> seconds;
        std::chrono::seconds expected;
    };
    // A number and a numeric string both count, so "45" gives 45 seconds. Zero, negative values
    // and text such as "soon" fall back to 30.
    const Case cases[] = {
        {std::nullopt, 30s}, {JSONValue(90), 90s}, {JSONValue("45"), 45s},
        {JSONValue(0), 30s}, {JSONValue(-5), 30s}, {JSONValue("soon"), 30s},
    };
    for (const Case& c : cases) {
        MemoryDefaults defaults;
        defaults.setString("assistant.endpoint", "http://127.0.0.1:8080/v1");
        // The key is left unset for the first case, which tests the default itself and not a
        // stored value.
        if (c.seconds) {
            defaults.setValue("assistant.timeoutSeconds", *c.seconds);
        }
        const auto settings = AssistantSettings::read(defaults);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->timeout, c.expected);
        EXPECT_FALSE(settings->model);
        const CurlTransport::Options options = settings->transportOptions();
        EXPECT_EQ(options.totalTimeout, c.expected);
        EXPECT_TRUE(options.loopbackHttp);
        EXPECT_EQ(options.maximumBodySize, 1024u * 1024u);
    }
    MemoryDefaults named;
    named.setString("assistant.endpoint", "https://models.example.org/v1");
    named.setString("assistant.model", "qwen3");
    EXPECT_EQ(AssistantSettings::read(named)->model, "qwen3");
}

// If both are missing, the instructions are reported first; the endpoint matters only once a file
// is there.
TEST(AssistantAvailability, InstructionsFirstThenAnEndpoint) {
    const ThingAssistant::File file;
    const AssistantSettings settings{"http://127.0.0.1:8080/v1", std::nullopt, 30s};
    EXPECT_EQ(ThingAssistant::availability(std::nullopt, settings), "noInstructions");
    EXPECT_EQ(ThingAssistant::availability(std::nullopt, std::nullopt), "noInstructions");
    EXPECT_EQ(ThingAssistant::availability(file, std::nullopt), "unavailable");
    EXPECT_EQ(ThingAssistant::availability(file, settings), "available");
}

} // namespace
} // namespace norvalle
