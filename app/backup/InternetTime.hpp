#pragma once

// The times the service sends as text: a device's last sync, the account's scheduled
// deletion.

#include <chrono>
#include <optional>
#include <string_view>

namespace norvalle {

// An internet date-time ("2025-05-15T23:30:00.250Z", "2025-05-15T23:30:00+02:00"),
// with or without fractional seconds; none for any other text, a day or time out of
// range among them.
std::optional<std::chrono::system_clock::time_point> readInternetTime(std::string_view text);

} // namespace norvalle
