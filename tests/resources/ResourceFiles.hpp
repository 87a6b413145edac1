#pragma once

#include "core/json/JSONValue.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace norvalle::testing {

// The folder of the shipped resources, as the build passes it to this test.
std::filesystem::path resourceFolder();

// The shipped file at path (relative to the resource folder), read and parsed with
// the core JSON reader; fails the test when it is missing or not JSON.
JSONValue readResource(const std::filesystem::path& path);

// Checks a per-language table of texts: an object holding a non-empty text for
// every language the content is written in.
void expectLanguageTexts(const JSONValue& table, std::string_view what);

// The identifiers of the entries of a catalog file.
std::set<std::string> catalogIds(const JSONValue& catalog);

// The built-in category identifiers.
std::set<std::string> builtInCategoryIds();

} // namespace norvalle::testing
