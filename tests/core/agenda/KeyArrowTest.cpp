/*
 * Checks how an arrow key moves the chosen position through a column of leading items followed by
 * a grid. expectMoves runs a table of moves against moveKeyArrow for one item count, leading count
 * and column count. An empty result means that the arrow is ignored, which differs from a result
 * equal to the old position.
 */
#include "core/agenda/KeyArrow.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace norvalle {
namespace {

using Position = std::optional<std::int64_t>;

struct Move {
    KeyArrow arrow;
    Position from;
    Position expected;
};

void expectMoves(std::int64_t count, std::int64_t leading, std::int64_t columns,
                 std::initializer_list<Move> moves) {
    for (const Move& move : moves) {
        EXPECT_EQ(moveKeyArrow(move.arrow, move.from, count, leading, columns), move.expected)
            << rawValue(move.arrow) << " from " << move.from.value_or(-1) << " over " << count
            << " items, leading " << leading << ", columns " << columns;
    }
}

constexpr auto up = KeyArrow::up;
constexpr auto down = KeyArrow::down;
constexpr auto left = KeyArrow::left;
constexpr auto right = KeyArrow::right;

TEST(KeyArrow, NoItemsIgnoresEveryArrow) {
    expectMoves(0, 0, 3, {{up, 0, {}}, {down, {}, {}}, {left, 1, {}}, {right, 0, {}}});
    expectMoves(-2, 0, 3, {{down, 0, {}}});
}

TEST(KeyArrow, NothingChosenChoosesTheFirstItem) {
    expectMoves(5, 1, 2, {{up, {}, 0}, {down, {}, 0}, {left, {}, 0}, {right, {}, 0}});
}

// Down from 4 aims at 7, beyond the last item, and is held at 6. Up from the first row stays put,
// and right from 2 goes on to the next row.
TEST(KeyArrow, GridWithShorterLastRow) {
    // Rows 0-2, 3-5, 6.
    expectMoves(7, 0, 3,
                {{down, 1, 4},
                 {down, 4, 6},
                 {down, 6, 6},
                 {down, 5, 6},
                 {up, 4, 1},
                 {up, 1, 1},
                 {right, 2, 3},
                 {left, 0, 0},
                 {right, 6, 6}});
}

// Up from the first grid row, from 2 or 3 alike, goes to the last leading item, 1.
TEST(KeyArrow, LeadingColumnBeforeTheGrid) {
    // Leading 0, 1; grid rows 2-4, 5-7.
    expectMoves(8, 2, 3,
                {{down, 0, 1},
                 {down, 1, 2},
                 {up, 1, 0},
                 {up, 0, 0},
                 {up, 3, 1},
                 {up, 2, 1},
                 {up, 6, 3},
                 {down, 3, 6},
                 {down, 7, 7},
                 {left, 2, 1}});
    // A leading column that holds every item.
    expectMoves(2, 3, 3, {{down, 1, 1}, {down, 0, 1}});
}

TEST(KeyArrow, SingleColumnHasNoSidewaysMove) {
    // Left with nothing chosen is ignored too, so with a single column this rule comes before
    // choosing the first item.
    expectMoves(
        4, 2, 1,
        {{left, 2, {}}, {right, 0, {}}, {left, {}, {}}, {up, 3, 2}, {down, 2, 3}, {down, 3, 3}});
    // A column count below one is a single column, never a division by zero.
    expectMoves(4, 0, 0, {{right, 1, {}}, {down, 1, 2}, {up, 1, 0}});
}

TEST(KeyArrow, JSONFormIsTheRawText) {
    EXPECT_EQ(JSONValue::encoding(KeyArrow::left), JSONValue("left"));
    EXPECT_EQ(JSONValue("down").decoded<KeyArrow>(), KeyArrow::down);
    EXPECT_THROW(JSONValue("Down").decoded<KeyArrow>(), JSONDecodingError);
}

} // namespace
} // namespace norvalle
