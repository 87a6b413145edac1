/*
 * Finds the tile an arrow key leads to by pure arithmetic on the section sizes. A flat position is
 * split into section and index, moved by row and column, and joined again when the step ends in
 * another row length or section. Sections of size zero would break the subtractions of 1 below.
 */
#include "app/editor/TileWalk.hpp"

#include <algorithm>

namespace norvalle {

namespace {

// A tile as its section and its place in it.
struct TilePlace {
    std::size_t section;
    std::size_t index;
};

// With sizes 5 and 3, flat position 6 becomes section 1, index 1. The loop has no end check, so
// `flat` must be below the total.
TilePlace placeOf(const std::vector<std::size_t>& sizes, std::size_t flat) {
    std::size_t section = 0;
    while (flat >= sizes[section]) {
        flat -= sizes[section];
        ++section;
    }
    return {section, flat};
}

std::size_t flatOf(const std::vector<std::size_t>& sizes, TilePlace place) {
    std::size_t flat = place.index;
    for (std::size_t section = 0; section < place.section; ++section)
        flat += sizes[section];
    return flat;
}

} // namespace

std::optional<std::size_t> tileAfterStep(const std::vector<std::size_t>& sectionSizes,
                                         std::size_t columns, std::size_t from, KeyArrow step) {
    std::size_t total = 0;
    for (std::size_t size : sectionSizes)
        total += size;
    const TilePlace place = placeOf(sectionSizes, from);
    const std::size_t size = sectionSizes[place.section];
    const std::size_t column = place.index % columns;
    switch (step) {
    case KeyArrow::left:
        if (from == 0)
            return std::nullopt;
        return from - 1;
    case KeyArrow::right:
        return std::min(from + 1, total - 1);
    case KeyArrow::up:
        if (place.index >= columns)
            return from - columns;
        if (place.section == 0)
            return std::nullopt;
        {
            // The last row of the section above, in the same column or its last tile.
            const std::size_t above = sectionSizes[place.section - 1];
            // With 8 tiles in 3 columns the last row starts at 7 / 3 * 3 = 6; coming from column 2
            // gives 8, which is cut to the last tile, 7.
            const std::size_t lastRow = (above - 1) / columns * columns;
            return flatOf(sectionSizes, {place.section - 1, std::min(lastRow + column, above - 1)});
        }
    case KeyArrow::down:
        if (place.index + columns < size)
            return from + columns;
        // A shorter row below in the same section: its last tile.
        if (place.index / columns < (size - 1) / columns)
            return flatOf(sectionSizes, {place.section, size - 1});
        if (place.section + 1 == sectionSizes.size())
            return from;
        // Column 2 above a section of two tiles lands on index 1.
        return flatOf(sectionSizes,
                      {place.section + 1, std::min(column, sectionSizes[place.section + 1] - 1)});
    }
    return from;
}

} // namespace norvalle
