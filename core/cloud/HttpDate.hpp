#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace norvalle {

// The HTTP date form of a "Date" header, "Sun, 06 Nov 1994 08:49:37 GMT", read
// strictly; any other form gives nothing.
std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text);

} // namespace norvalle
