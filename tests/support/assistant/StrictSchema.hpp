#pragma once

// What the assistant's tests hold a generation schema and a generated object to: the
// rule of strict structured output of the chat-completions API, and whether an object
// keeps to a schema as a model bound by it would.

#include "core/json/JSONValue.hpp"

#include <string>
#include <vector>

namespace norvalle::testing {

// Where `schema` breaks the strict rule, one line per breach: an object schema with a
// property not listed in "required", or without "additionalProperties" false. Object
// schemas nested under "properties" and "items" are held to it too. Empty when kept.
std::vector<std::string> strictRuleBreaches(const JSONValue& schema);

// Where `value` strays from `schema`, one line per fault: a required property missing, a
// property an object closed to others does not describe, a value of another type than "type", not
// among the "enum" or beyond "minimum" or "maximum". Empty when it keeps to the schema.
std::vector<std::string> schemaStrays(const JSONValue& schema, const JSONValue& value);

} // namespace norvalle::testing
