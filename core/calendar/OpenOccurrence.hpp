#pragma once

#include "core/calendar/Occurrence.hpp"

#include <vector>

namespace norvalle::Engine {

// The first open occurrence of a thing's history, or nullptr when none is open.
// Once closed ones are dropped a sound history holds at most one.
Occurrence* openOccurrence(std::vector<Occurrence>& occurrences);
const Occurrence* openOccurrence(const std::vector<Occurrence>& occurrences);

} // namespace norvalle::Engine
