#include "app/screens/MonthLayout.hpp"

#include <gmock/gmock.h>

namespace norvalle {
namespace {

using namespace MonthLayout;

TEST(MonthLayout, ACellShowsTheItemsItsHeightHoldsAndCountsTheRestOnTheButton) {
    const struct {
        double height;
        double reserved;
        std::int64_t items;
        CellFit fit;
    } cases[] = {
        {52, 0, 5, {0, 5, true}},  // no room for a row: the button in the header counts all
        {57, 0, 1, {1, 0}},        // one row, one item
        {57, 0, 2, {0, 2}},        // one row, two items: the button alone
        {100, 0, 3, {3, 0}},       // three rows, three items
        {100, 0, 4, {2, 2}},       // the button takes the third row
        {100, 22, 3, {1, 2}},      // a band row takes room from the items
        {100, 0, 0, {0, 0}},       // nothing to show, nothing to count
        {98, 44, 2, {0, 2, true}}, // two band rows leave no room for a row
        {30, 44, 2, {0, 2, true}}, // more reserved than the cell has
        {30, 44, 0, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitCellItems(c.height, c.reserved, c.items), c.fit)
            << c.height << " reserved " << c.reserved << " items " << c.items;
}

TEST(MonthLayout, TallerRowsAtLargeTextSizesFitFewerItems) {
    EXPECT_EQ(fitCellItems(100, 0, 3, 20), (CellFit{3, 0}));
    EXPECT_EQ(fitCellItems(100, 0, 3, 26), (CellFit{1, 2}));
}

TEST(MonthLayout, AWeekRowHasOneToFourBandRows) {
    const struct {
        double height;
        std::int64_t limit;
    } cases[] = {{0, 1}, {52, 1}, {73.9, 1}, {74, 2}, {96, 3}, {118, 4}, {200, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(bandRowLimit(c.height), c.limit) << c.height;
}

GridBand bandInRow(std::string id, std::int64_t row, std::int64_t first = 0,
                   std::int64_t last = 6) {
    Tracker tracker;
    tracker.id = id;
    GridBand band{std::move(tracker), AgendaBand{}};
    band.source.trackerId = std::move(id);
    band.source.row = row;
    band.source.first = first;
    band.source.last = last;
    return band;
}

TEST(MonthLayout, BandsBeyondTheLimitLeaveTheirRowToTheOverflowControl) {
    const WeekBands fit = fitWeekBands({bandInRow("a", 0), bandInRow("b", 1)}, 52);
    EXPECT_TRUE(fit.fitted.shown.empty());
    EXPECT_EQ(fit.fitted.hidden.size(), 2u);
    EXPECT_EQ(fit.fitted.rows, 1);
    EXPECT_EQ(fit.reserved, 22);
    EXPECT_EQ(placeOverflow(fit.fitted.rows), (BandPlace{3, 0, 0}));
}

// At the large text sizes a band is taller than what a short row leaves below its day
// numbers: the band, cut at the row's foot, goes behind the overflow control.
TEST(MonthLayout, ARowTooLowForABandShowsItsBandsBehindTheOverflowControl) {
    const double pitch = bandRowsFor(24).pitch;
    const WeekBands fit = fitWeekBands({bandInRow("a", 0)}, 52, pitch);
    EXPECT_TRUE(fit.fitted.shown.empty());
    EXPECT_EQ(fit.fitted.hidden.size(), 1u);
    EXPECT_EQ(fitWeekBands({bandInRow("a", 0)}, 30 + pitch, pitch).fitted.shown.size(), 1u)
        << "a row with room for the band shows it";
}

TEST(MonthLayout, BandsWithinTheLimitAreAllShownAndReserveTheirRows) {
    const WeekBands fit = fitWeekBands({bandInRow("a", 0), bandInRow("b", 1)}, 96);
    EXPECT_EQ(fit.fitted.shown.size(), 2u);
    EXPECT_TRUE(fit.fitted.hidden.empty());
    EXPECT_EQ(fit.reserved, 44);

    const WeekBands none = fitWeekBands({}, 200);
    EXPECT_EQ(none.reserved, 0);
}

TEST(MonthLayout, DayColumnsMeetAtWholePixelsAndFillTheRow) {
    // 596 over seven: columns of 85 and 86 points, the same cut for every row.
    std::vector<int> edges;
    for (std::int64_t index = 0; index <= 7; ++index)
        edges.push_back(columnEdge(index, 7, 596));
    EXPECT_THAT(edges, ::testing::ElementsAre(0, 85, 170, 255, 340, 425, 510, 596));
    EXPECT_EQ(columnEdge(3, 0, 596), 0) << "no days, no columns";
    EXPECT_EQ(columnEdge(9, 7, 596), 596);
}

TEST(MonthLayout, ABandSpansItsDayColumnsInsetOnBothSides) {
    EXPECT_EQ(placeBand(0, 0, 0, 7, 700), (BandPlace{3, 0, 94}));
    EXPECT_EQ(placeBand(2, 4, 1, 7, 700), (BandPlace{203, 22, 294}));
    EXPECT_EQ(placeBand(1, 2, 0, 7, 596), (BandPlace{88, 0, 164})) << "85 to 255, inset";
}

} // namespace
} // namespace norvalle
