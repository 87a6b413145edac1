#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace norvalle {

// The standard HTTP date form of a "Date" header (IMF-fixdate), "Sun, 06 Nov 1994
// 08:49:37 GMT", read strictly: three-letter English names, a weekday that matches the
// date, two-digit day, four-digit year, a 24-hour time and the zone "GMT" only. A
// second of 60 (a leap second) reads as the first second of the next minute. Dates
// before 1970 or after 2199 are refused: no service answers from there, and the
// point must fit the clock's nanosecond count. Any other text gives nothing.
std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text);

} // namespace norvalle
