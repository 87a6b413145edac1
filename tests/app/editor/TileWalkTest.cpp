/*
 * Checks tileAfterStep, which turns a tile index, a column count and an arrow key into the index
 * to move to. Indexes run on through all sections, but each section begins its own row, so the
 * column has to be worked out within the section. Right or down with nowhere to go returns the
 * same index, while left or up past the start returns nullopt.
 */
#include "app/editor/TileWalk.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// Two sections of three columns: five tiles (0 1 2 / 3 4), then four (5 6 7 / 8).
const std::vector<std::size_t> twoSections{5, 4};

TEST(TileWalkTest, ArrowsWalkRowsAndColumnsAcrossSectionsAndLeaveUpwards) {
    const struct {
        const char* why;
        std::size_t from;
        KeyArrow step;
        std::optional<std::size_t> to;
    } cases[] = {
        {"right along the row", 0, KeyArrow::right, 1},
        {"right past the row's end to the next row", 2, KeyArrow::right, 3},
        {"right into the next section", 4, KeyArrow::right, 5},
        {"right from the last tile stays", 8, KeyArrow::right, 8},
        {"left across sections", 5, KeyArrow::left, 4},
        {"left from the first tile leaves the tiles", 0, KeyArrow::left, std::nullopt},
        {"down the same column", 1, KeyArrow::down, 4},
        {"down to the shorter row's last tile", 2, KeyArrow::down, 4},
        {"down from the last row into the next section's first row", 4, KeyArrow::down, 6},
        {"down to a shorter row's last tile in the last section", 7, KeyArrow::down, 8},
        {"down from the last row of the last section stays", 8, KeyArrow::down, 8},
        {"up the same column", 4, KeyArrow::up, 1},
        {"up into the last row of the section above", 5, KeyArrow::up, 3},
        {"up to the shorter last row's last tile above", 7, KeyArrow::up, 4},
        {"up from the first row leaves the tiles", 2, KeyArrow::up, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileAfterStep(twoSections, 3, c.from, c.step), c.to) << c.why;
}

TEST(TileWalkTest, ANarrowSectionTakesItsLastTileAndOneColumnIsALine) {
    // Tile 2 is in the third column and the section below holds only tile 3, so down falls back to
    // that one. Up from 3 counts from its own column, the first, and so lands on 0 rather than
    // back on 2.
    EXPECT_EQ(tileAfterStep({3, 1}, 3, 2, KeyArrow::down), 3u) << "one tile below column 3";
    EXPECT_EQ(tileAfterStep({3, 1}, 3, 3, KeyArrow::up), 0u);
    const std::vector<std::size_t> line{2, 1};
    EXPECT_EQ(tileAfterStep(line, 1, 1, KeyArrow::down), 2u);
    EXPECT_EQ(tileAfterStep(line, 1, 2, KeyArrow::up), 1u);
    EXPECT_EQ(tileAfterStep(line, 1, 0, KeyArrow::up), std::nullopt);
}

} // namespace
} // namespace norvalle
