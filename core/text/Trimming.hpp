#pragma once

#include <cstddef>
#include <string_view>

// Trimming at both ends: the one loop behind every trimming function, and the
// byte-wise trim for texts that need not be UTF-8. The Unicode trims are in
// UnicodeText.hpp.
namespace norvalle::text {

// `text` without its leading and trailing units for which `isTrimmed` holds.
template <class Unit, class Predicate>
constexpr std::basic_string_view<Unit> trimmedWhere(std::basic_string_view<Unit> text,
                                                    Predicate isTrimmed) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && isTrimmed(text[first])) {
        ++first;
    }
    while (end > first && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

// Space, tab, CR and LF removed at both ends, byte by byte: for protocol and
// system-file lines, which need not be UTF-8; every other byte is kept as it is.
constexpr std::string_view trimmedAsciiSpace(std::string_view text) {
    return trimmedWhere(text,
                        [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace norvalle::text
