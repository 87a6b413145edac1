#include "core/records/DeviceRegion.hpp"

#include "core/text/UnicodeText.hpp"

#include <unicode/uchar.h>

namespace norvalle::DeviceRegion {
namespace {

// Unicode space separators and the horizontal tab; line breaks are kept.
bool isTrimmedSpace(char32_t scalar) {
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

std::u32string trimmed(std::u32string scalars) {
    std::size_t start = 0;
    std::size_t end = scalars.size();
    while (start < end && isTrimmedSpace(scalars[start])) {
        ++start;
    }
    while (end > start && isTrimmedSpace(scalars[end - 1])) {
        --end;
    }
    return scalars.substr(start, end - start);
}

} // namespace

std::optional<std::string> normalize(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string upper = text::uppercased(text::fromScalars(trimmed(text::toScalars(*text))));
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
