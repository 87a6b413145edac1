/*
 * Checks how bands are given rows and how those rows are then cut at a limit. packRows takes bands
 * and a column count and returns the bands with their final row and, for late markers, their final
 * day. BandSplit::fit takes bands that already have rows and divides them into shown and hidden
 * ones. Most packing tests reduce the result to id, row and first day, so a failure prints like
 * l2@1/6.
 */
#include "BandFixtures.hpp"
#include "core/agenda/BandSplit.hpp"
#include "core/agenda/PackRows.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace norvalle {
namespace {

using namespace norvalle::testing;

struct Placed {
    std::string id;
    std::int64_t row;
    std::int64_t day;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << placed.id << "@" << placed.row << "/" << placed.day;
}

// Keeps the order of the bands, since packRows may return them in another order than it got them.
std::vector<Placed> placements(const std::vector<AgendaBand>& bands) {
    std::vector<Placed> result;
    for (const AgendaBand& band : bands) {
        result.push_back({band.trackerId, band.row, band.first});
    }
    return result;
}

// Plain bands do not share a row even where they would fit side by side: a covers 2 to 4 and c
// only 5, yet c goes to row 2.
TEST(PackRows, WithoutLateMarkersEachBandHasItsOwnRow) {
    EXPECT_TRUE(Engine::packRows({}, 7).empty());
    const auto packed = Engine::packRows({bar("a", 2, 4), bar("b", 0, 6), bar("c", 5, 5)}, 7);
    EXPECT_EQ(packed, (std::vector<AgendaBand>{bar("a", 2, 4), withRow(bar("b", 0, 6), 1),
                                               withRow(bar("c", 5, 5), 2)}));
}

TEST(PackRows, LateMarkersMoveRightBeforeGoingDown) {
    struct Case {
        const char* name;
        std::vector<AgendaBand> bands;
        std::vector<Placed> expected;
    };
    // In the fourth case b arrives before l2 but comes out after it: both markers form one block
    // at the place of the first, here row 1, and b follows on row 2.
    const Case cases[] = {
        {"same day shares the row",
         {lateMarker("l1", 3), lateMarker("l2", 3)},
         {{"l1", 0, 3}, {"l2", 0, 4}}},
        {"last day taken goes down",
         {lateMarker("l1", 6), lateMarker("l2", 6)},
         {{"l1", 0, 6}, {"l2", 1, 6}}},
        {"a later marker fills an earlier gap in the first row",
         {lateMarker("l1", 5), lateMarker("l2", 6), lateMarker("l3", 6), lateMarker("l4", 2)},
         {{"l1", 0, 5}, {"l2", 0, 6}, {"l3", 1, 6}, {"l4", 0, 2}}},
        {"plain bands around the block",
         {bar("a", 0, 6), lateMarker("l1", 1), bar("b", 2, 3), lateMarker("l2", 4)},
         {{"a", 0, 0}, {"l1", 1, 1}, {"l2", 1, 4}, {"b", 2, 2}}},
        {"a two-row block pushes the later bands down",
         {lateMarker("l1", 6), bar("b", 0, 1), lateMarker("l2", 6)},
         {{"l1", 0, 6}, {"l2", 1, 6}, {"b", 2, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placements(Engine::packRows(c.bands, 7)), c.expected) << c.name;
    }
}

// Compares whole bands, so last has to move from 3 to 4 together with first, and lateSince has to
// survive the move.
TEST(PackRows, MarkersKeepLastEqualToTheirNewDayAndOtherFields) {
    const auto packed = Engine::packRows({lateMarker("l1", 3), lateMarker("l2", 3)}, 7);
    AgendaBand expected = lateMarker("l2", 4);
    EXPECT_EQ(packed[1], expected);
}

// A day outside the columns goes to the nearest one: of seven columns, 9 becomes 6 and -2 becomes
// 0.
TEST(PackRows, MarkerOutsideTheColumnsStillFindsACell) {
    // The projection never produces these; packing must still end.
    EXPECT_EQ(placements(Engine::packRows({lateMarker("l1", 9), lateMarker("l2", -2)}, 7)),
              (std::vector<Placed>{{"l1", 0, 6}, {"l2", 0, 0}}));
    EXPECT_EQ(placements(Engine::packRows({lateMarker("l1", 0), lateMarker("l2", 0)}, 0)),
              (std::vector<Placed>{{"l1", 0, 0}, {"l2", 1, 0}}));
}

TEST(BandSplit, CutsAtTheRowLimit) {
    EXPECT_EQ(BandSplit::fit({}, 3), (BandSplit{{}, {}, 0}));

    const std::vector<AgendaBand> rows0to3{withRow(bar("a", 0, 1), 0), withRow(bar("b", 0, 1), 1),
                                           withRow(bar("c", 0, 1), 2), withRow(bar("d", 0, 1), 3)};
    // Hidden bands take one extra row together: 2 shown rows plus 1 make 3, and with a limit of 0
    // only that 1 is left.
    EXPECT_EQ(BandSplit::fit(rows0to3, 2),
              (BandSplit{{rows0to3[0], rows0to3[1]}, {rows0to3[2], rows0to3[3]}, 3}));
    EXPECT_EQ(BandSplit::fit(rows0to3, 0), (BandSplit{{}, rows0to3, 1}));
    EXPECT_EQ(BandSplit::fit(rows0to3, 4), (BandSplit{rows0to3, {}, 4}));
    // Shown bands need only their own rows, whatever the limit.
    EXPECT_EQ(BandSplit::fit({rows0to3[0]}, 5).rows, 1);
}

TEST(BandSplit, HiddenBandsSortByRowThenFirstDayStably) {
    const AgendaBand r3d4 = withRow(bar("x", 4, 4), 3);
    const AgendaBand r2d5 = withRow(bar("y", 5, 5), 2);
    const AgendaBand r2d1 = withRow(bar("z", 1, 1), 2);
    const AgendaBand r2d1b = withRow(bar("w", 1, 6), 2);
    // Rows 2 and 3 both lie past the limit of 1, so all four bands are hidden. The bands z and w
    // tie on row 2 and day 1 and keep their input order.
    const BandSplit split = BandSplit::fit({r3d4, r2d5, r2d1, r2d1b}, 1);
    EXPECT_EQ(split.hidden, (std::vector<AgendaBand>{r2d1, r2d1b, r2d5, r3d4}));
    EXPECT_EQ(split.rows, 1);
}

} // namespace
} // namespace norvalle
