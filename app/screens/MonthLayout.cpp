// The fit of a day cell's items and of a week's bands in the month grid.
#include "app/screens/MonthLayout.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle::MonthLayout {

namespace {

// The cell's paddings, day header and spacings above its first item row, with the spacing
// after its last row, which the item pitch counts, taken back.
constexpr double aboveItems = 40 - 3;

// The item rows a cell has room for below what it keeps for the bands; negative where
// the bands take more than the cell has.
std::int64_t itemCapacity(double rowHeight, double reserved, double pitch) {
    return static_cast<std::int64_t>(std::trunc((rowHeight - aboveItems - reserved) / pitch));
}

// The item rows a day keeps below the bands: its one item, or its first item and the
// overflow button, within what the cell holds with no band over it.
std::int64_t rowsKeptForItems(std::int64_t itemCount, std::int64_t hiddenBands,
                              std::int64_t capacityWithoutBands) {
    if (itemCount <= 0)
        return 0;
    const std::int64_t wanted = itemCount == 1 && hiddenBands == 0 ? 1 : 2;
    return std::min(wanted, std::max<std::int64_t>(capacityWithoutBands, 0));
}

} // namespace

double leastRowHeight(double pitch) {
    return std::max(minimumRowHeight, std::ceil(aboveItems + pitch));
}

CellFit fitCellItems(double rowHeight, double reserved, std::int64_t itemCount, double pitch,
                     std::int64_t hiddenBands) {
    const std::int64_t capacity = itemCapacity(rowHeight, reserved, pitch);
    hiddenBands = std::max<std::int64_t>(hiddenBands, 0);
    if (hiddenBands == 0 && std::max<std::int64_t>(capacity, 0) >= itemCount)
        return {itemCount, 0};
    // A row given to the button would leave the day showing no item at all: the one row
    // shows the first item and the count stands beside the day's number.
    if (capacity == 1 && itemCount > 0)
        return {1, itemCount - 1 + hiddenBands, true};
    const std::int64_t shown = std::clamp<std::int64_t>(capacity - 1, 0, itemCount);
    return {shown, itemCount - shown + hiddenBands, capacity <= 0};
}

BandRows bandRowsFor(double titleLine) {
    const double height = std::max(bandHeight, std::ceil(titleLine) + 6);
    return {height, height + bandPitch - bandHeight};
}

std::int64_t bandRowLimit(double rowHeight, double pitch) {
    const auto limit = static_cast<std::int64_t>(std::trunc((rowHeight - bandTop) / pitch));
    return std::clamp<std::int64_t>(limit, 1, 4);
}

WeekBands fitWeekBands(const std::vector<GridBand>& bands, double rowHeight,
                       const std::vector<std::int64_t>& itemCounts, double pitch, double itemPitch,
                       const PieceReads& pieceReads) {
    const auto days = static_cast<std::int64_t>(itemCounts.size());
    // A row lower than its day numbers and one band, as at the large text sizes, shows
    // no band rather than one cut at its foot.
    const bool bandFits = bandTop + pitch - (bandPitch - bandHeight) <= rowHeight;
    const std::int64_t limit = bandFits ? bandRowLimit(rowHeight, pitch) : 0;
    const std::int64_t capacityWithoutBands = itemCapacity(rowHeight, 0, itemPitch);
    // With room for one line of items only, a band over several days keeps that line over
    // the days it leaves their room, and is cut, not hidden, at a day that wants it.
    const bool oneLine = capacityWithoutBands <= 1;

    // The bands as drawn: the given ones, and the pieces of those cut at a day; each
    // piece knows the band it came from.
    std::vector<GridBand> pieces(bands.begin(), bands.end());
    std::vector<std::size_t> origin;
    for (std::size_t index = 0; index < bands.size(); ++index)
        origin.push_back(index);
    std::vector<bool> hidden(bands.size(), false);
    std::vector<bool> cutUp(bands.size(), false);
    std::vector<std::int64_t> hiddenOver(itemCounts.size(), 0);
    // By day: the pieces within the limit over it, the lowest row first.
    std::vector<std::vector<std::size_t>> over(itemCounts.size());
    const auto daysOf = [&](const GridBand& band) {
        return std::pair{std::clamp<std::int64_t>(band.source.first, 0, days),
                         std::clamp<std::int64_t>(band.source.last, -1, days - 1)};
    };
    const auto countOn = [&](std::int64_t first, std::int64_t last) {
        for (std::int64_t day = first; day <= last; ++day)
            ++hiddenOver[static_cast<std::size_t>(day)];
    };
    const auto hide = [&](std::size_t index) {
        hidden[index] = true;
        const auto range = daysOf(pieces[index]);
        countOn(range.first, range.second);
    };
    // Cuts piece `index` at `day`, which counts it; what is left on each side stays where
    // it runs over several days or reads over its one day, else is counted there.
    const auto cut = [&](std::size_t index, std::int64_t day) {
        hidden[index] = true;
        cutUp[index] = true;
        countOn(day, day);
        const auto range = daysOf(pieces[index]);
        const std::pair<std::int64_t, std::int64_t> sides[] = {{range.first, day - 1},
                                                               {day + 1, range.second}};
        for (const auto& side : sides) {
            if (side.first > side.second)
                continue;
            GridBand piece = pieces[index];
            piece.source.continuesBefore = piece.source.continuesBefore || side.first > range.first;
            piece.source.continuesAfter = piece.source.continuesAfter || side.second < range.second;
            piece.source.first = side.first;
            piece.source.last = side.second;
            const std::size_t made = pieces.size();
            pieces.push_back(std::move(piece));
            origin.push_back(origin[index]);
            hidden.push_back(side.first == side.second &&
                             !(pieceReads && pieceReads(pieces.back())));
            cutUp.push_back(false);
            if (hidden.back())
                countOn(side.first, side.second);
            // In the place of the piece cut, so that each day's list keeps its order.
            for (std::int64_t at = side.first; at <= side.second; ++at)
                std::ranges::replace(over[static_cast<std::size_t>(at)], index, made);
        }
    };
    for (std::size_t index = 0; index < bands.size(); ++index) {
        if (bands[index].row() >= limit) {
            hide(index);
            continue;
        }
        const auto [first, last] = daysOf(bands[index]);
        for (std::int64_t day = first; day <= last; ++day)
            over[static_cast<std::size_t>(day)].push_back(index);
    }
    for (std::vector<std::size_t>& dayBands : over)
        std::stable_sort(dayBands.begin(), dayBands.end(), [&](std::size_t a, std::size_t b) {
            return bands[a].row() > bands[b].row();
        });
    const auto rowsOver = [&](std::size_t day) -> std::int64_t {
        for (const std::size_t index : over[day])
            if (!hidden[index])
                return pieces[index].row() + 1;
        return 0;
    };

    // Hiding a band over one day may make another day count it, and so want a row for its
    // overflow button: the days are walked again until none lacks its rows.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t day = 0; day < itemCounts.size(); ++day) {
            while (itemCapacity(rowHeight, static_cast<double>(rowsOver(day)) * pitch, itemPitch) <
                   rowsKeptForItems(itemCounts[day], hiddenOver[day], capacityWithoutBands)) {
                const std::size_t lowest =
                    *std::find_if(over[day].begin(), over[day].end(),
                                  [&](std::size_t index) { return !hidden[index]; });
                const auto range = daysOf(pieces[lowest]);
                if (oneLine && range.second > range.first)
                    cut(lowest, static_cast<std::int64_t>(day));
                else
                    hide(lowest);
                changed = true;
            }
        }
    }

    // Each band's pieces in the place of the band, from its first day on.
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return origin[a] != origin[b] ? origin[a] < origin[b]
                                      : pieces[a].source.first < pieces[b].source.first;
    });
    WeekBands result;
    // A band cut in pieces is counted on the days it was cut at and by its hidden pieces.
    for (const std::size_t index : order)
        if (!cutUp[index])
            (hidden[index] ? result.hidden : result.shown).push_back(pieces[index]);
    std::stable_sort(
        result.hidden.begin(), result.hidden.end(), [](const GridBand& a, const GridBand& b) {
            return a.row() != b.row() ? a.row() < b.row() : a.source.first < b.source.first;
        });
    for (std::size_t day = 0; day < itemCounts.size(); ++day)
        result.reserved.push_back(static_cast<double>(rowsOver(day)) * pitch);
    result.hiddenOver = std::move(hiddenOver);
    return result;
}

int columnEdge(std::int64_t index, std::int64_t count, int width) {
    if (count <= 0)
        return 0;
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, count) * width / count);
}

BandPlace placeBand(std::int64_t first, std::int64_t last, std::int64_t row, std::int64_t count,
                    int width, double pitch) {
    const int left = columnEdge(first, count, width);
    const int right = columnEdge(last + 1, count, width);
    return {left + bandInset, static_cast<double>(row) * pitch, right - left - 2 * bandInset};
}

} // namespace norvalle::MonthLayout
