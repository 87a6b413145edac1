#pragma once

#include "core/records/GlobalState.hpp"

#include <set>
#include <string>

namespace norvalle {

// The things that differ between two states, in either order: a thing record present
// on one side only or with another value, and the thing of every occurrence record
// present on one side only or with another thing or value (the thing it had in
// `before` when it had one). Stamps and every other collection are not looked at.
std::set<std::string> changedThingIds(const GlobalState& before, const GlobalState& after);

} // namespace norvalle
