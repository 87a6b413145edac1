#pragma once

#include "core/agenda/BlockDrawing.hpp"

#include <filesystem>

namespace norvalle {

// Reads the built-in resource "blocks": how planned and done blocks are drawn.
// BrokenResource, naming the key, when it is missing or malformed, a required key is
// missing or not a number, a number is not finite, or the spacing is not above 0
// while a side has bumps (the outline would need endless bumps).
BlockDrawing loadBlockDrawing(const std::filesystem::path& file);

} // namespace norvalle
