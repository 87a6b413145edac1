#pragma once

#include "core/agenda/KeyArrow.hpp"

#include <optional>

namespace norvalle {

// The arrow of a Qt key code; none for a key that is no arrow.
std::optional<KeyArrow> keyArrowOf(int qtKey);

} // namespace norvalle
