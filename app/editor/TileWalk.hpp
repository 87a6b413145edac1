#pragma once

// The arrow keys' walk over the new-thing picker's tiles: sections one under the other,
// each a grid of the same number of columns, its tiles filling rows from the left. The
// tiles are counted through the sections in the order shown. Left and Right go to the
// tile before and after, across sections; Up and Down to the tile in the same column one
// row up or down, into the neighbouring section where the row is its first or last, and
// to the last tile of a shorter row. Up from the first row and Left from the first tile
// leave the tiles for the search field above them.

#include "core/agenda/KeyArrow.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace norvalle {

// The tile `step` leads to from tile `from`, or none when it leaves the tiles. A step
// with nowhere to go (Right from the last tile, Down from the last row) stays on `from`.
// `sectionSizes` holds the number of tiles of each section, none of them zero; `columns`
// is at least 1 and `from` is below the total.
std::optional<std::size_t> tileAfterStep(const std::vector<std::size_t>& sectionSizes,
                                         std::size_t columns, std::size_t from, KeyArrow step);

} // namespace norvalle
