#pragma once

#include "app/agenda/GridBand.hpp"

#include <cstdint>
#include <functional>
#include <vector>

// How much a week row of the month grid and each of its day cells show for their
// size, apart from the widgets: the items of a cell, the bands of a week, which give way
// to the days' items, and where each band stands.
namespace norvalle::MonthLayout {

inline constexpr double minimumRowHeight = 52;
// The cell's padding and day header, above which no band is drawn.
inline constexpr double bandTop = 30;
// The bands' height and the step between their rows at the standard text size; larger
// text makes them taller (bandRowsFor).
inline constexpr double bandPitch = 22;
inline constexpr double bandHeight = 20;
inline constexpr double bandInset = 3;
inline constexpr double itemPitch = 20;

// The items a day cell lists: the first `shown` of its items, then an overflow
// button counting `more` (the items not shown and the bands that gave way over the day)
// when `more` is above 0; in the day header, beside the day's number, when `moreInHeader`.
struct CellFit {
    std::int64_t shown = 0;
    std::int64_t more = 0;
    bool moreInHeader = false;

    bool operator==(const CellFit&) const = default;
};

// The least height of a week row: its day header and one item row of `pitch`, and never
// below minimumRowHeight; a grid too low for its weeks at this height scrolls them.
double leastRowHeight(double pitch = itemPitch);

// Rows of 20 points (`pitch`: taller at the accessibility text sizes) below a fixed 40
// (header, paddings, spacings less the spacing after the last row), less what the bands
// reserve. When not every item fits, or bands over the day are hidden, the overflow button
// takes the place of one row; a cell with room for one row only shows its first item there
// and keeps the button in its day header, and a cell without room for one row (the least
// row height, or bands over most of it) keeps the button there too, counting every item,
// so that no day hides its items without saying so.
CellFit fitCellItems(double rowHeight, double reserved, std::int64_t itemCount,
                     double pitch = itemPitch, std::int64_t hiddenBands = 0);

// How high a band is and how far apart its rows stand, for a band title's line: 20 and
// 22, or the line with 3 points above and below where that is taller.
struct BandRows {
    double height = bandHeight;
    double pitch = bandPitch;

    bool operator==(const BandRows&) const = default;
};
BandRows bandRowsFor(double titleLine);

// The band rows a week row of this height has room for: 1 to 4.
std::int64_t bandRowLimit(double rowHeight, double pitch = bandPitch);

// The week's bands cut at the row limit, and then, where the bands over a day leave it no
// room for its first item (and its overflow button when it has more), the lowest band
// over that day hidden, until every day keeps that room or has no band left over it.
// Hidden bands are counted in the overflow button of each day they cover. In a row with
// room for one line of items, a band over several days is cut at a day that wants that
// line rather than hidden: its pieces over two days or more stay, marked as going on
// where cut, and the days it left are counted; a piece over one day stays only where it
// draws its title's readable start (`pieceReads`), else is counted there too. A day keeps
// free under its number the rows down to its lowest shown band, so that a band over one
// day takes no room from the others.
struct WeekBands {
    // In the given order, a cut band's pieces in its place.
    std::vector<GridBand> shown;
    std::vector<GridBand> hidden;
    // By day column: what the cell keeps free under its number, and how many hidden
    // bands cover it.
    std::vector<double> reserved;
    std::vector<std::int64_t> hiddenOver;
};
// `itemCounts` holds the number of items of each day column, and `itemPitch` the height
// of their rows.
using PieceReads = std::function<bool(const GridBand& piece)>;
WeekBands fitWeekBands(const std::vector<GridBand>& bands, double rowHeight,
                       const std::vector<std::int64_t>& itemCounts, double pitch = bandPitch,
                       double itemPitch = MonthLayout::itemPitch,
                       const PieceReads& pieceReads = {});

// The left edge of day column `index` of `count` over a row `width` wide (the right edge
// of the last column is `width`). The weekday header and every week row cut their columns
// with it, so that their edges meet at the same pixels whatever the columns hold.
int columnEdge(std::int64_t index, std::int64_t count, int width);

// Where a band stands in the band layer, whose origin is 30 points below the top of the
// row.
struct BandPlace {
    double x = 0;
    double y = 0;
    double width = 0;

    bool operator==(const BandPlace&) const = default;
};
// A band over day columns first…last of `count` over a row `width` wide, in the given row.
BandPlace placeBand(std::int64_t first, std::int64_t last, std::int64_t row, std::int64_t count,
                    int width, double pitch = bandPitch);

} // namespace norvalle::MonthLayout
