#pragma once

// The assistant's configuration, the built-in resource "assist": the instructions,
// the examples per language and the fields the language model fills, once for reading
// a sentence and once for matching it to a ready-made thing.

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace norvalle::ThingAssistant {

// A choice token names a list built for each reading from the user's data.
enum class ChoiceToken { kinds, people, months, suggestions };

// The allowed values of a text field: a fixed list, or the list a token names.
using Choices = std::variant<std::vector<std::string>, ChoiceToken>;

struct Field {
    std::string name;
    // "boolean", "integer"; any other text makes a text field.
    std::string type;
    std::string description;
    std::optional<Choices> choices;
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
};

struct Reading {
    std::vector<std::string> instructions;
    // Example lines per language code; absent when the resource gives none.
    std::optional<std::map<std::string, std::vector<std::string>>> examples;
    std::vector<Field> fields;
};

struct File {
    Reading read;
    Reading match;
};

// The word of the choice lists a token stands for ("kinds", "people", ...).
std::string_view choiceWord(ChoiceToken token);

// Decodes the configuration. Throws JSONDecodingError when a required key is missing or
// of another kind, or when "choices" is neither a list of texts nor one of the four
// tokens "{kinds}", "{people}", "{months}", "{suggestions}".
File decodeFile(const JSONValue& json);

// Reads and decodes the file; none when it is missing, unreadable or does not decode,
// after one diagnostic line naming the file and what is wrong.
std::optional<File> loadFile(const std::filesystem::path& path);

} // namespace norvalle::ThingAssistant
