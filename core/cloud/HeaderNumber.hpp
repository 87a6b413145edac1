#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace norvalle {

// A whole signed decimal integer and nothing else: an optional "+" or "-", then one
// or more digits 0-9, within the signed 64-bit range. No spaces, no other form.
std::optional<std::int64_t> wholeDecimal(std::string_view text);

// The delay of a "Retry-After" header in seconds: read as a whole decimal (the HTTP
// date form is not read), then kept between one second and one day so that a broken
// or hostile answer can neither make the caller hammer the service nor stop it for good.
std::optional<std::int64_t> retryAfterSeconds(const std::optional<std::string_view>& header);

inline constexpr std::int64_t shortestRetryAfter = 1;
inline constexpr std::int64_t longestRetryAfter = 24 * 60 * 60;

} // namespace norvalle
