/*
 * Builds the JSON schema that limits what the model may generate, from the configured fields and
 * the choice lists of the current reading. objectSchema calls schemaProperty per field, which in
 * turn asks allowedValues for the enum of a text field with choices. A field left with no allowed
 * value stops the whole schema with SchemaFailure.
 */
#include "app/editor/assistant/GenerationSchema.hpp"

namespace norvalle::ThingAssistant {

namespace {

// Dereferences field.choices unchecked, so the caller must have seen that it is set.
std::vector<std::string> allowedValues(const Field& field, const ChoiceLists& lists) {
    if (const auto* listed = std::get_if<std::vector<std::string>>(&*field.choices)) {
        return unique(*listed);
    }
    const std::string word(choiceWord(std::get<ChoiceToken>(*field.choices)));
    // A word absent from the lists gives an empty result rather than an error here; schemaProperty
    // then throws for it.
    const auto found = lists.find(word);
    return found == lists.end() ? std::vector<std::string>{} : unique(found->second);
}

JSONValue textsArray(const std::vector<std::string>& texts) {
    JSONValue array = JSONValue::array();
    for (const std::string& text : texts) {
        array.asArray().emplace_back(text);
    }
    return array;
}

} // namespace

JSONValue schemaProperty(const Field& field, const ChoiceLists& lists) {
    JSONValue property = JSONValue::object();
    if (field.type == "boolean") {
        property.set("type", "boolean");
    } else if (field.type == "integer") {
        // The bounds are independent: a field with only a minimum of 1 gets "minimum": 1 and no
        // upper limit. Choices are not looked at for booleans and integers.
        property.set("type", "integer");
        if (field.minimum) {
            property.set("minimum", *field.minimum);
        }
        if (field.maximum) {
            property.set("maximum", *field.maximum);
        }
    } else {
        property.set("type", "string");
        if (field.choices) {
            const std::vector<std::string> values = allowedValues(field, lists);
            // An empty enum would admit no string at all, so the question is given up before it is
            // sent.
            if (values.empty()) {
                throw SchemaFailure("the field " + field.name + " allows no value");
            }
            property.set("enum", textsArray(values));
        }
    }
    property.set("description", field.description);
    return property;
}

JSONValue objectSchema(const std::vector<Field>& fields, const ChoiceLists& lists) {
    JSONValue properties = JSONValue::object();
    std::vector<std::string> names;
    for (const Field& field : fields) {
        properties.set(field.name, schemaProperty(field, lists));
        names.push_back(field.name);
    }
    JSONValue schema = JSONValue::object();
    schema.set("type", "object");
    schema.set("properties", std::move(properties));
    // A name configured twice is listed once, since JSON Schema wants the entries of "required" to
    // be distinct.
    schema.set("required", textsArray(unique(names)));
    schema.set("additionalProperties", false);
    return schema;
}

} // namespace norvalle::ThingAssistant
