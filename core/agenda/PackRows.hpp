#pragma once

#include "core/agenda/AgendaBand.hpp"

#include <cstdint>
#include <vector>

namespace norvalle::Engine {

// The bands with rows for a grid of `dayCount` day columns: one row per plain
// band, and the late markers (bands with `lateSince`) packed together in a block
// of rows at the place of the first one, each moving right within a row before
// going down. Output: the plain bands before the first marker, the markers, then
// the other plain bands, each group in input order. A marker's day outside the
// columns is taken as the nearest column.
std::vector<AgendaBand> packRows(std::vector<AgendaBand> bands, std::int64_t dayCount);

} // namespace norvalle::Engine
