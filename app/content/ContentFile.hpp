#pragma once

#include "core/json/JSONValue.hpp"

#include <filesystem>
#include <optional>

// Reading one built-in JSON resource of the content.
namespace norvalle::ContentFile {

// The parsed file, read through the checked resource reader; none when it does not
// exist. Throws std::runtime_error naming the file when it exists but is not a regular
// file, is too large, or cannot be read or parsed.
std::optional<JSONValue> read(const std::filesystem::path& path);

// The parsed file; throws std::runtime_error naming the file when it is missing too.
JSONValue readRequired(const std::filesystem::path& path);

} // namespace norvalle::ContentFile
