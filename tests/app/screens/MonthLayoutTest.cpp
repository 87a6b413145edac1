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
        {57, 0, 2, {1, 1, true}},  // one row, two items: the first, the count by the number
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

TEST(MonthLayout, HiddenBandsOverADayAreCountedOnItsButtonWithItsItemsLeftOut) {
    const struct {
        double height;
        std::int64_t items;
        std::int64_t hiddenBands;
        CellFit fit;
    } cases[] = {
        {100, 0, 2, {0, 2}},      // no item: the button counts the bands
        {100, 2, 1, {2, 1}},      // both items and the button fit
        {100, 3, 1, {2, 2}},      // the button takes the third row
        {52, 2, 1, {0, 3, true}}, // beside the day's number
        {57, 2, 1, {1, 2, true}}, // one row: the first item, the rest beside the number
        {57, 0, 1, {0, 1}},       // one row and no item: the button in the row
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitCellItems(c.height, 0, c.items, itemPitch, c.hiddenBands), c.fit)
            << c.height << " items " << c.items << " bands " << c.hiddenBands;
}

TEST(MonthLayout, TallerRowsAtLargeTextSizesFitFewerItems) {
    EXPECT_EQ(fitCellItems(100, 0, 3, 20), (CellFit{3, 0}));
    EXPECT_EQ(fitCellItems(100, 0, 3, 26), (CellFit{1, 2}));
}

// A week row is never lower than a day's header and one item row: at its least height
// each day shows its first item, its count beside its number, at every text size.
TEST(MonthLayout, AtItsLeastHeightARowShowsOneItemAtEveryTextSize) {
    const struct {
        double pitch;
        double least;
    } cases[] = {{15, 52}, {20, 57}, {26, 63}, {33.5, 71}, {41, 78}};
    for (const auto& c : cases) {
        EXPECT_EQ(leastRowHeight(c.pitch), c.least) << "pitch " << c.pitch;
        EXPECT_EQ(fitCellItems(c.least, 0, 3, c.pitch), (CellFit{1, 2, true})) << c.pitch;
        EXPECT_EQ(fitCellItems(c.least - 1, 0, 3, c.pitch).shown, 0) << c.pitch;
    }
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

std::vector<std::string> idsOf(const std::vector<GridBand>& bands) {
    std::vector<std::string> ids;
    for (const GridBand& band : bands)
        ids.push_back(band.id());
    return ids;
}

const std::vector<std::int64_t> emptyWeek(7, 0);

TEST(MonthLayout, BandsBeyondTheLimitAreHiddenAndCountedInTheDaysTheyCover) {
    const WeekBands fit = fitWeekBands(
        {bandInRow("a", 0, 0, 2), bandInRow("b", 1, 2, 4), bandInRow("c", 2, 5, 6)}, 74, emptyWeek);
    EXPECT_THAT(idsOf(fit.shown), ::testing::ElementsAre("a", "b")) << "limit 2";
    EXPECT_THAT(idsOf(fit.hidden), ::testing::ElementsAre("c"));
    EXPECT_THAT(fit.hiddenOver, ::testing::ElementsAre(0, 0, 0, 0, 0, 1, 1));
    EXPECT_THAT(fit.reserved, ::testing::ElementsAre(22, 22, 44, 44, 44, 0, 0))
        << "each day keeps the rows down to its own lowest band";
}

// At the large text sizes a band is taller than what a short row leaves below its day
// numbers: the band, cut at the row's foot, is hidden and counted.
TEST(MonthLayout, ARowTooLowForABandHidesItsBands) {
    const double pitch = bandRowsFor(24).pitch;
    const WeekBands fit = fitWeekBands({bandInRow("a", 0)}, 52, emptyWeek, pitch);
    EXPECT_TRUE(fit.shown.empty());
    EXPECT_THAT(fit.hiddenOver, ::testing::Each(1));
    EXPECT_EQ(fitWeekBands({bandInRow("a", 0)}, 30 + pitch, emptyWeek, pitch).shown.size(), 1u)
        << "a row with room for the band shows it";
}

TEST(MonthLayout, BandsWithinTheLimitAreAllShownAndReserveTheirRows) {
    const WeekBands fit = fitWeekBands({bandInRow("a", 0), bandInRow("b", 1)}, 96, emptyWeek);
    EXPECT_EQ(fit.shown.size(), 2u);
    EXPECT_TRUE(fit.hidden.empty());
    EXPECT_THAT(fit.reserved, ::testing::Each(44));

    const WeekBands none = fitWeekBands({}, 200, emptyWeek);
    EXPECT_THAT(none.reserved, ::testing::Each(0));
}

// A week row of 110 points holds three item rows under an empty day header; each band row
// takes 22 of them.
TEST(MonthLayout, BandsGiveWayWhereTheyLeaveADayNoRoomForItsItems) {
    const struct {
        const char* label;
        std::vector<GridBand> bands;
        std::vector<std::int64_t> items;
        std::vector<std::string> shown;
        std::vector<std::int64_t> hiddenOver;
    } cases[] = {
        {"two bands over Sunday alone take nothing from the other days",
         {bandInRow("a", 0, 6, 6), bandInRow("b", 1, 6, 6)},
         {5, 5, 5, 5, 5, 5, 0},
         {"a", "b"},
         {0, 0, 0, 0, 0, 0, 0}},
        {"over a busy Sunday the lower band gives way: one item and the overflow button fit",
         {bandInRow("a", 0, 6, 6), bandInRow("b", 1, 6, 6)},
         {0, 0, 0, 0, 0, 0, 4},
         {"a"},
         {0, 0, 0, 0, 0, 0, 1}},
        {"a day with one item keeps it under two bands' rows",
         {bandInRow("a", 0, 0, 6), bandInRow("b", 1, 0, 6)},
         {1, 0, 0, 0, 0, 0, 0},
         {"a", "b"},
         {0, 0, 0, 0, 0, 0, 0}},
        {"a band hidden over a day of one item wants the row of the count too",
         {bandInRow("a", 0, 0, 6), bandInRow("b", 1, 0, 6), bandInRow("c", 2, 0, 6)},
         {1, 0, 0, 0, 0, 0, 0},
         {"a"},
         {2, 2, 2, 2, 2, 2, 2}},
        {"a band over empty days only stays, in a row below the hidden ones",
         {bandInRow("a", 0, 0, 1), bandInRow("b", 1, 2, 3)},
         {3, 0, 0, 0, 0, 0, 0},
         {"a", "b"},
         {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const WeekBands fit = fitWeekBands(c.bands, 110, c.items);
        EXPECT_EQ(idsOf(fit.shown), c.shown) << c.label;
        EXPECT_EQ(fit.hiddenOver, c.hiddenOver) << c.label;
        for (std::size_t day = 0; day < c.items.size(); ++day) {
            const CellFit cell =
                fitCellItems(110, fit.reserved[day], c.items[day], itemPitch, fit.hiddenOver[day]);
            EXPECT_GE(cell.shown, std::min<std::int64_t>(c.items[day], 1))
                << c.label << ": day " << day << " shows no item";
        }
    }
}

// A row of 70 points has room for one line of items under its day header. Where a day
// wants that line, a band over several days is cut there rather than counted on all its
// days: its pieces over two days or more keep the line, marked as going on where cut; a
// piece of one day, and a band of one day, are counted.
TEST(MonthLayout, InARowOfOneLineABandIsCutAtTheDaysThatWantTheLine) {
    struct Piece {
        std::int64_t first;
        std::int64_t last;
        bool continuesBefore;
        bool continuesAfter;
    };
    const struct {
        const char* label;
        GridBand band;
        std::vector<std::int64_t> items;
        std::vector<Piece> shown;
        std::vector<std::int64_t> hiddenOver;
    } cases[] = {
        {"items mid-week: a piece on each side",
         bandInRow("a", 0),
         {0, 0, 0, 1, 2, 0, 0},
         {{0, 2, false, true}, {5, 6, true, false}},
         {0, 0, 0, 1, 1, 0, 0}},
        {"an item on Tuesday: Monday alone is counted",
         bandInRow("a", 0),
         {0, 1, 0, 0, 0, 0, 0},
         {{2, 6, true, false}},
         {1, 1, 0, 0, 0, 0, 0}},
        {"items every other day: no piece of two days is left",
         bandInRow("a", 0),
         {1, 0, 1, 0, 1, 0, 1},
         {},
         {1, 1, 1, 1, 1, 1, 1}},
        {"a band of one day gives way to its day's item",
         bandInRow("a", 0, 3, 3),
         {0, 0, 0, 1, 0, 0, 0},
         {},
         {0, 0, 0, 1, 0, 0, 0}},
        {"no items: the band whole",
         bandInRow("a", 0),
         {0, 0, 0, 0, 0, 0, 0},
         {{0, 6, false, false}},
         {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const WeekBands fit = fitWeekBands({c.band}, 70, c.items);
        ASSERT_EQ(fit.shown.size(), c.shown.size()) << c.label;
        for (std::size_t index = 0; index < c.shown.size(); ++index) {
            const AgendaBand& piece = fit.shown[index].source;
            EXPECT_EQ(fit.shown[index].id(), "a") << c.label;
            EXPECT_EQ(piece.first, c.shown[index].first) << c.label;
            EXPECT_EQ(piece.last, c.shown[index].last) << c.label;
            EXPECT_EQ(piece.continuesBefore, c.shown[index].continuesBefore) << c.label;
            EXPECT_EQ(piece.continuesAfter, c.shown[index].continuesAfter) << c.label;
        }
        EXPECT_EQ(fit.hiddenOver, c.hiddenOver) << c.label;
        for (std::size_t day = 0; day < c.items.size(); ++day) {
            const CellFit cell =
                fitCellItems(70, fit.reserved[day], c.items[day], itemPitch, fit.hiddenOver[day]);
            EXPECT_EQ(cell.shown, std::min<std::int64_t>(c.items[day], 1))
                << c.label << ": day " << day;
            EXPECT_EQ(cell.shown + cell.more, c.items[day] + fit.hiddenOver[day])
                << c.label << ": day " << day << " counts what it leaves out";
        }
    }
}

TEST(MonthLayout, AtTheLeastRowHeightBandsStayWhereNoItemRowWouldFitAnyway) {
    const WeekBands fit = fitWeekBands({bandInRow("a", 0)}, 52, std::vector<std::int64_t>(7, 3));
    EXPECT_EQ(fit.shown.size(), 1u);
    EXPECT_EQ(fitCellItems(52, fit.reserved[0], 3), (CellFit{0, 3, true}));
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
