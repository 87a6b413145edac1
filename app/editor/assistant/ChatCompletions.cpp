/*
 * Translates between the assistant's questions and a chat-completions endpoint's JSON.
 * requestBody() writes the question, generatedContent() takes the model's text out of the
 * response, and decodeProposal() parses that text a second time, since the proposal arrives as
 * JSON inside a JSON string. Failures found in the answer are thrown as LanguageModelFailure with
 * a fixed description, to which only the status number is added.
 */
#include "app/editor/assistant/ChatCompletions.hpp"

namespace norvalle::ChatCompletions {

namespace {

JSONValue message(const char* role, const std::string& content) {
    JSONValue json = JSONValue::object();
    json.set("role", role);
    json.set("content", content);
    return json;
}

JSONValue parsed(std::string_view text, const char* what) {
    try {
        return JSONValue::parse(text);
    } catch (const JSONDecodingError&) {
        // The parser's message may quote the answer, which is never printed.
        throw LanguageModelFailure(std::string(what) + " is not JSON");
    }
}

} // namespace

std::string requestBody(const ModelQuestion& question, const std::optional<std::string>& model) {
    JSONValue messages = JSONValue::array();
    messages.asArray().push_back(message("system", question.instructions));
    messages.asArray().push_back(message("user", question.prompt));
    JSONValue schema = JSONValue::object();
    schema.set("name", question.schemaName);
    // Asks the endpoint to hold its output to the schema; decodeProposal() still checks what comes
    // back.
    schema.set("strict", true);
    schema.set("schema", question.schema);
    JSONValue format = JSONValue::object();
    format.set("type", "json_schema");
    format.set("json_schema", std::move(schema));

    JSONValue body = JSONValue::object();
    // Without a configured model the key is left out altogether, not sent as null.
    if (model) {
        body.set("model", *model);
    }
    body.set("messages", std::move(messages));
    body.set("temperature", 0);
    body.set("response_format", std::move(format));
    return body.jsonText();
}

std::string generatedContent(const HttpResponse& response) {
    if (response.status < 200 || response.status > 299) {
        throw LanguageModelFailure("the endpoint answered with status " +
                                   std::to_string(response.status));
    }
    const JSONValue body = parsed(response.body, "the answer");
    const JSONValue* choices = body.find("choices");
    // Only the first choice is read. An empty list, a missing message or a content that is not a
    // string, such as null, all end in the failure below.
    if (choices && choices->isArray() && !choices->asArray().empty()) {
        const JSONValue* content = choices->asArray().front().find("message");
        content = content ? content->find("content") : nullptr;
        if (content && content->isString()) {
            return content->asString();
        }
    }
    throw LanguageModelFailure("the answer holds no generated text");
}

ThingProposal decodeProposal(std::string_view content) {
    const JSONValue json = parsed(content, "the generated text");
    // Checked before decoding so that valid JSON of another shape, such as a list, gets its own
    // message.
    if (!json.isObject()) {
        throw LanguageModelFailure("the generated text is not an object");
    }
    try {
        return json.decoded<ThingProposal>();
    } catch (const JSONDecodingError&) {
        throw LanguageModelFailure("a generated value has the wrong type");
    }
}

} // namespace norvalle::ChatCompletions
