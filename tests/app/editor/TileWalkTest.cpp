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
        TileStep step;
        std::optional<std::size_t> to;
    } cases[] = {
        {"right along the row", 0, TileStep::right, 1},
        {"right past the row's end to the next row", 2, TileStep::right, 3},
        {"right into the next section", 4, TileStep::right, 5},
        {"right from the last tile stays", 8, TileStep::right, 8},
        {"left across sections", 5, TileStep::left, 4},
        {"left from the first tile leaves the tiles", 0, TileStep::left, std::nullopt},
        {"down the same column", 1, TileStep::down, 4},
        {"down to the shorter row's last tile", 2, TileStep::down, 4},
        {"down from the last row into the next section's first row", 4, TileStep::down, 6},
        {"down to a shorter row's last tile in the last section", 7, TileStep::down, 8},
        {"down from the last row of the last section stays", 8, TileStep::down, 8},
        {"up the same column", 4, TileStep::up, 1},
        {"up into the last row of the section above", 5, TileStep::up, 3},
        {"up to the shorter last row's last tile above", 7, TileStep::up, 4},
        {"up from the first row leaves the tiles", 2, TileStep::up, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileAfterStep(twoSections, 3, c.from, c.step), c.to) << c.why;
}

TEST(TileWalkTest, ANarrowSectionTakesItsLastTileAndOneColumnIsALine) {
    EXPECT_EQ(tileAfterStep({3, 1}, 3, 2, TileStep::down), 3u) << "one tile below column 3";
    EXPECT_EQ(tileAfterStep({3, 1}, 3, 3, TileStep::up), 0u);
    const std::vector<std::size_t> line{2, 1};
    EXPECT_EQ(tileAfterStep(line, 1, 1, TileStep::down), 2u);
    EXPECT_EQ(tileAfterStep(line, 1, 2, TileStep::up), 1u);
    EXPECT_EQ(tileAfterStep(line, 1, 0, TileStep::up), std::nullopt);
}

} // namespace
} // namespace norvalle
