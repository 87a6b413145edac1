#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The choices that the settings pickers offer.
namespace norvalle::SettingChoices {

// The days of the month offered for a monthly digest: 1 to 28.
std::vector<std::int64_t> digestMonthdays();

// HH:MM texts every 30 minutes from `fromMinute` to `toMinute` inclusive; a
// `current` text not among them is added and the list sorted as texts.
std::vector<std::string> timeChoices(std::int64_t fromMinute, std::int64_t toMinute,
                                     const std::optional<std::string>& current);

} // namespace norvalle::SettingChoices
