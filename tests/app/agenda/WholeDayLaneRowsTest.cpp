/*
 * Checks how placed entries are split between the rows a lane shows and the lists of what each day
 * hides. Entries carry their row already, so the split compares that row with the limit and adds a
 * hidden entry to every day it covers. One extra lane row is used for the counts when something is
 * hidden.
 */
#include "app/agenda/WholeDayLaneRows.hpp"

#include <gtest/gtest.h>

namespace norvalle {
namespace {

// The row comes before the days here, but after them in the placement.
WholeDayEntry entryIn(const char* id, std::int64_t row, std::int64_t first, std::int64_t last) {
    AgendaEvent event;
    event.title = id;
    return {event, WholeDayPlacement{id, first, last, row, false, false}};
}

std::vector<std::size_t> hiddenCounts(const WholeDayLaneRows& rows) {
    std::vector<std::size_t> counts;
    for (const auto& day : rows.hidden)
        counts.push_back(day.size());
    return counts;
}

TEST(WholeDayLaneRows, TheLimitShowsTheFirstRowsAndCountsTheRestOnEachDayTheyCover) {
    const std::vector<WholeDayEntry> entries{entryIn("a", 0, 0, 6), entryIn("b", 1, 0, 0),
                                             entryIn("c", 2, 0, 2), entryIn("d", 3, 1, 1)};
    const struct {
        const char* label;
        std::int64_t maxRows;
        std::size_t shown;
        std::int64_t laneRows;
        std::vector<std::size_t> hidden;
    } cases[] = {
        {"two rows and a +N row", 2, 2, 3, {1, 2, 1, 0, 0, 0, 0}},
        {"rows used below the limit", 4, 4, 4, {0, 0, 0, 0, 0, 0, 0}},
        {"no row shown: one +N row", 0, 0, 1, {3, 3, 2, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        const WholeDayLaneRows rows = WholeDayLaneRows::split(entries, 7, c.maxRows);
        EXPECT_EQ(rows.shown.size(), c.shown) << c.label;
        EXPECT_EQ(rows.laneRows, c.laneRows) << c.label;
        EXPECT_EQ(hiddenCounts(rows), c.hidden) << c.label;
    }
    EXPECT_EQ(WholeDayLaneRows::split({}, 7, 4).laneRows, 0);
    // The entries still name days 0 to 6, so the split must not index a day list that does not
    // exist.
    EXPECT_TRUE(WholeDayLaneRows::split(entries, 0, 0).hidden.empty()) << "no days";
}

} // namespace
} // namespace norvalle
