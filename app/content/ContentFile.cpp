// Reading one built-in JSON resource of the content.
#include "app/content/ContentFile.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace norvalle::ContentFile {

std::optional<JSONValue> read(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maximumSize)
        throw std::runtime_error(path.string() + " cannot be read");
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        throw std::runtime_error(path.string() + " cannot be read");
    try {
        return JSONValue::parse(text.str());
    } catch (const std::exception& parseError) {
        throw std::runtime_error(path.string() + " is not JSON: " + parseError.what());
    }
}

JSONValue readRequired(const std::filesystem::path& path) {
    std::optional<JSONValue> value = read(path);
    if (!value)
        throw std::runtime_error(path.string() + " is missing");
    return std::move(*value);
}

} // namespace norvalle::ContentFile
