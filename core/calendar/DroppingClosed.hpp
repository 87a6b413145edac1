#pragma once

#include "core/calendar/Occurrence.hpp"

#include <vector>

namespace norvalle::Engine {

// The list without every open occurrence whose id a done occurrence names in
// `closes` (a completion recorded elsewhere hides the stale open cycle it
// completed); the others keep their order.
std::vector<Occurrence> droppingClosed(const std::vector<Occurrence>& occurrences);

// True when some done occurrence names another in `closes`: only then can
// droppingClosed change the list, so callers may skip the copy otherwise.
bool closesAny(const std::vector<Occurrence>& occurrences);

} // namespace norvalle::Engine
