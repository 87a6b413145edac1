/*
 * Reads the assistant's JSON configuration into a File of two Readings that share one format.
 * loadFile reads and parses the bytes, then decodeFile descends through decodeReading, decodeField
 * and decodeChoices. The decoders report errors by throwing JSONDecodingError, and loadFile turns
 * those into a diagnostic and an empty result.
 */
#include "app/editor/assistant/ThingAssistantFile.hpp"

#include "app/presentation/BrokenResource.hpp"
#include "app/presentation/ResourceFile.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle::ThingAssistant {

namespace {

Choices decodeChoices(const JSONValue& json) {
    if (json.isArray()) {
        return json.decoded<std::vector<std::string>>();
    }
    const std::string& token = json.asString();
    // Tokens are matched whole, braces included: "{people}" is accepted, "people" is not. The
    // table is built once, on the first call that gets here.
    static const std::map<std::string, ChoiceToken, std::less<>> tokens = {
        {"{kinds}", ChoiceToken::kinds},
        {"{people}", ChoiceToken::people},
        {"{months}", ChoiceToken::months},
        {"{suggestions}", ChoiceToken::suggestions}};
    if (const auto found = tokens.find(token); found != tokens.end()) {
        return found->second;
    }
    throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                            "choices: a list, {kinds}, {people}, {months} or {suggestions}");
}

Field decodeField(const JSONValue& json) {
    Field field;
    field.name = requiredMember<std::string>(json, "name");
    // Not checked against the known types: schemaProperty treats any text but "boolean" and
    // "integer" as a string field.
    field.type = requiredMember<std::string>(json, "type");
    field.description = requiredMember<std::string>(json, "description");
    // An explicit null counts the same as a missing key, leaving the field free of choices.
    if (const JSONValue* choices = json.find("choices"); choices && !choices->isNull()) {
        field.choices = decodeChoices(*choices);
    }
    // Decoded for every type, though schemaProperty applies the bounds to integers only.
    field.minimum = optionalMember<std::int64_t>(json, "minimum");
    field.maximum = optionalMember<std::int64_t>(json, "maximum");
    return field;
}

Reading decodeReading(const JSONValue& json) {
    Reading reading;
    reading.instructions = requiredMember<std::vector<std::string>>(json, "instructions");
    reading.examples =
        optionalMember<std::map<std::string, std::vector<std::string>>>(json, "examples");
    // Kept in a local so that the array the loop walks stays alive until the loop ends.
    const JSONValue fields = requiredMember<JSONValue>(json, "fields");
    for (const JSONValue& field : fields.asArray()) {
        reading.fields.push_back(decodeField(field));
    }
    return reading;
}

} // namespace

// The words must equal the keys choiceLists builds, because allowedValues looks its list up by
// them. A new token needs an entry here, there and in decodeChoices.
std::string_view choiceWord(ChoiceToken token) {
    switch (token) {
    case ChoiceToken::kinds:
        return "kinds";
    case ChoiceToken::people:
        return "people";
    case ChoiceToken::months:
        return "months";
    case ChoiceToken::suggestions:
        return "suggestions";
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return "kinds";
}

File decodeFile(const JSONValue& json) {
    // Both parts are required, so a configuration without "match" does not decode even if "read"
    // is complete.
    return File{decodeReading(requiredMember<JSONValue>(json, "read")),
                decodeReading(requiredMember<JSONValue>(json, "match"))};
}

std::optional<File> loadFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    try {
        const std::optional<std::string> bytes = ResourceFile::read(path, name);
        // A missing file comes back as an empty optional, while the other failures arrive as the
        // exceptions caught below.
        if (!bytes) {
            Diagnostics::report("ThingAssistant", name + ": missing");
            return std::nullopt;
        }
        return decodeFile(JSONValue::parse(*bytes));
    } catch (const BrokenResource& broken) {
        // The message goes out without the name in front, unlike the decoding error's, which gets
        // it added.
        Diagnostics::report("ThingAssistant", broken.what());
    } catch (const JSONDecodingError& error) {
        Diagnostics::report("ThingAssistant", name + ": " + error.what());
    }
    return std::nullopt;
}

} // namespace norvalle::ThingAssistant
