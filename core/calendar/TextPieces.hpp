#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Small helpers for reading the fixed text forms of dates, times and durations.
namespace norvalle::textPieces {

// The pieces between the separators, empty ones included ("a--b" gives a, "", b).
std::vector<std::string_view> split(std::string_view text, char separator);

// The same without the empty pieces ("-a--b" gives a, b).
std::vector<std::string_view> splitDroppingEmpty(std::string_view text, char separator);

bool isAsciiDigits(std::string_view text);

// A non-empty run of ASCII digits read as a decimal number; nothing when it does
// not fit in 64 bits.
std::optional<std::int64_t> readDigits(std::string_view digits);

} // namespace norvalle::textPieces
