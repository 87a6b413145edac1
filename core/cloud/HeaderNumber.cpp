#include "core/cloud/HeaderNumber.hpp"

#include <algorithm>
#include <charconv>
#include <string>

namespace norvalle {

std::optional<std::int64_t> wholeDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Parsing the sign with the digits lets the most negative value through.
    const std::string signedText = (negative ? "-" : "") + std::string(text);
    std::int64_t value = 0;
    const char* end = signedText.data() + signedText.size();
    const auto [stop, error] = std::from_chars(signedText.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> retryAfterSeconds(const std::optional<std::string_view>& header) {
    if (!header) {
        return std::nullopt;
    }
    const auto seconds = wholeDecimal(*header);
    if (!seconds) {
        return std::nullopt;
    }
    return std::clamp(*seconds, shortestRetryAfter, longestRetryAfter);
}

} // namespace norvalle
