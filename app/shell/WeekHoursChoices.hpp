#pragma once

#include "core/records/WeekHours.hpp"

#include <cstdint>
#include <vector>

// The hours the two week-hours pickers offer: a start before the end, an end after
// the start, within one day.

namespace norvalle {

// 0 ... end - 1.
std::vector<std::int64_t> weekStartChoices(const WeekHours& hours);
// start + 1 ... 23.
std::vector<std::int64_t> weekEndChoices(const WeekHours& hours);

} // namespace norvalle
