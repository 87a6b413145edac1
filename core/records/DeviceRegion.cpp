/*
 * Reduces an optional text to a two-letter region code or nothing, for callers such as
 * ReaderProfile::fromSettings.
 */
#include "core/records/DeviceRegion.hpp"

#include "core/text/UnicodeText.hpp"

namespace norvalle::DeviceRegion {

std::optional<std::string> normalize(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string upper = text::uppercased(text::trimmedWhitespace(*text));
    // The size is in bytes, so a two-byte "É" passes here and is rejected by the A-Z loop.
    if (upper.size() != 2 || upper == "ZZ") {
        return std::nullopt;
    }
    for (char c : upper) {
        if (c < 'A' || c > 'Z') {
            return std::nullopt;
        }
    }
    return upper;
}

} // namespace norvalle::DeviceRegion
