#pragma once

// Turns the completions that recipients of shared things report into records of the
// user's own state.

#include "core/records/GlobalState.hpp"
#include "core/records/ShareCompletion.hpp"

#include <map>
#include <string>
#include <vector>

namespace norvalle::Sharing {

std::map<std::string, std::string> thingTitles(const GlobalState& state);

// What the completions add, in order (a later one with the same identifier replaces
// an earlier one); standing completions of known things add an all-day event.
GlobalState imported(const std::vector<ShareCompletion>& completions,
                     const std::map<std::string, std::string>& titles,
                     const std::string& importedAt);

} // namespace norvalle::Sharing
