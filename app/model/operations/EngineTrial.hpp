#pragma once

// Runs actions through the engine on a copy of a thing, to learn before changing
// anything whether all of them would be accepted.

#include "core/calendar/Action.hpp"
#include "core/calendar/EngineInput.hpp"

#include <exception>
#include <vector>

namespace norvalle {

// The engine's refusal of the first action it refuses, each applied to the result of
// the one before; none when it accepts them all. Nothing is stored.
std::exception_ptr engineRefusal(const std::vector<Action>& actions, EngineInput input);

} // namespace norvalle
