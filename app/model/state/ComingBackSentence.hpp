#pragma once

#include "app/presentation/LocaleTexts.hpp"
#include "core/calendar/Action.hpp"
#include "core/calendar/EngineInput.hpp"

#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// The sentence that tells when a thing comes back once `actions` are applied in order
// to `input` (its state now), computed on a copy: "It will not come back afterwards."
// after a completion of a thing that never returns, else the day ("…on 4 March.") or
// the month ("…in March 2025.") of its next cycle, worded for a completion or for a
// booking. None when there is nothing to tell: no action, a booking of a thing that
// never returns, a refused action, no next cycle or no day to name.
std::optional<std::string> comingBackSentence(const LocaleTexts& texts,
                                              const std::vector<Action>& actions,
                                              const EngineInput& input);

// Whether the thing's schedule brings it back after it is done: interval and seasonal
// schedules, and anchored ones that renew.
bool comesBackBySchedule(const Tracker& tracker);

} // namespace norvalle
