#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A time of day is a plain count of minutes after midnight (0 to 1439); its text
// form is HH:MM.
namespace norvalle {

// HH:MM with two ASCII digits each, hour at most 23 and minute at most 59;
// anything else gives nothing.
std::optional<std::int64_t> parseTimeOfDay(std::string_view text);

// HH:MM; not wrapped at midnight, so 1440 minutes are written 24:00.
std::string formatTimeOfDay(std::int64_t minutes);

} // namespace norvalle
