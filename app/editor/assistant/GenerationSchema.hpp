#pragma once

// The JSON schema of the object the model generates: one required property per
// configured field, in order, no other property, as strict structured output asks. What
// a sentence may not give is a choice of its own among the allowed values ("none").

#include "app/editor/assistant/ReadingContext.hpp"
#include "app/editor/assistant/ThingAssistantFile.hpp"
#include "core/json/JSONValue.hpp"

#include <stdexcept>

namespace norvalle::ThingAssistant {

// The schema could not be made from the configuration and the user's data.
struct SchemaFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "boolean" and "integer" (with its minimum and maximum when given); any other type a
// string, whose allowed values, when it has choices, are the listed texts or the list
// its token names, each once. Throws SchemaFailure when a field would allow no value
// (no thing types, an empty list).
JSONValue schemaProperty(const Field& field, const ChoiceLists& lists);

// An object schema of the fields, every one required, nothing else allowed.
JSONValue objectSchema(const std::vector<Field>& fields, const ChoiceLists& lists);

} // namespace norvalle::ThingAssistant
