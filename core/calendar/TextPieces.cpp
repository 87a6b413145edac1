/*
 * Cuts text at a separator and reads digit runs as numbers. The pieces are views into the caller's
 * text, so they are valid only as long as those characters are.
 */
#include "core/calendar/TextPieces.hpp"

#include <charconv>
#include <cstdint>

namespace norvalle::textPieces {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is a piece too, so the result is never empty: ""
            // gives one empty piece, "a-" gives a and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> splitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::string_view piece : split(text, separator)) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// True for empty text as well, which is why readDigits tests for emptiness itself.
bool isAsciiDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> readDigits(std::string_view digits) {
    // The digit test also keeps out a leading minus sign, which from_chars accepts for a signed
    // type.
    if (digits.empty() || !isAsciiDigits(digits)) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace norvalle::textPieces
