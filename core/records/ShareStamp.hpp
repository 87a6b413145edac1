#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvalle {

// Milliseconds since 1970 of an ISO-8601 internet date-time ("Z" or a "+HH:MM" /
// "-HH:MM" offset; fractional seconds optional); nothing for any other text.
std::optional<std::int64_t> internetDateTimeMillis(std::string_view text);

// The program's 24-character UTC stamp of the moment (milliseconds, ending in "Z").
std::string utcStamp(std::int64_t millis);

} // namespace norvalle
