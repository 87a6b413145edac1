#pragma once

#include "app/presentation/Phrases.hpp"

#include <string>
#include <string_view>

namespace norvalle {

// The localised name of a group that has none of its own: the text of "group.work" for
// the work group, of "group.family" for every other identifier.
std::string builtInGroupName(std::string_view groupId, const Phrases& phrases);

} // namespace norvalle
