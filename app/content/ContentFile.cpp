// Reading one built-in JSON resource of the content.
#include "app/content/ContentFile.hpp"

#include "app/presentation/ResourceFile.hpp"

#include <stdexcept>

namespace norvalle::ContentFile {

std::optional<JSONValue> read(const std::filesystem::path& path) {
    const std::optional<std::string> text = ResourceFile::read(path, path.string());
    if (!text)
        return std::nullopt;
    // The parser sees only the text, so the path is added to its error here.
    try {
        return JSONValue::parse(*text);
    } catch (const std::exception& parseError) {
        throw std::runtime_error(path.string() + " is not JSON: " + parseError.what());
    }
}

// Adds only the error for a missing file; those thrown by read pass through unchanged.
JSONValue readRequired(const std::filesystem::path& path) {
    std::optional<JSONValue> value = read(path);
    if (!value)
        throw std::runtime_error(path.string() + " is missing");
    // Moves the parsed tree out of the local optional instead of copying it.
    return std::move(*value);
}

} // namespace norvalle::ContentFile
