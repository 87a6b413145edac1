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
                       const std::vector<std::int64_t>& itemCounts, double pitch,
                       double itemPitch) {
    const auto days = static_cast<std::int64_t>(itemCounts.size());
    // A row lower than its day numbers and one band, as at the large text sizes, shows
    // no band rather than one cut at its foot.
    const bool bandFits = bandTop + pitch - (bandPitch - bandHeight) <= rowHeight;
    const std::int64_t limit = bandFits ? bandRowLimit(rowHeight, pitch) : 0;

    std::vector<bool> hidden(bands.size(), false);
    std::vector<std::int64_t> hiddenOver(itemCounts.size(), 0);
    // By day: the bands within the limit over it, the lowest row first.
    std::vector<std::vector<std::size_t>> over(itemCounts.size());
    const auto daysOf = [&](const GridBand& band) {
        return std::pair{std::clamp<std::int64_t>(band.source.first, 0, days),
                         std::clamp<std::int64_t>(band.source.last, -1, days - 1)};
    };
    const auto hide = [&](std::size_t index) {
        hidden[index] = true;
        const auto [first, last] = daysOf(bands[index]);
        for (std::int64_t day = first; day <= last; ++day)
            ++hiddenOver[static_cast<std::size_t>(day)];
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
                return bands[index].row() + 1;
        return 0;
    };

    // Hiding a band over one day may make another day count it, and so want a row for its
    // overflow button: the days are walked again until none lacks its rows.
    const std::int64_t capacityWithoutBands = itemCapacity(rowHeight, 0, itemPitch);
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t day = 0; day < itemCounts.size(); ++day) {
            while (itemCapacity(rowHeight, static_cast<double>(rowsOver(day)) * pitch, itemPitch) <
                   rowsKeptForItems(itemCounts[day], hiddenOver[day], capacityWithoutBands)) {
                const auto lowest = std::find_if(over[day].begin(), over[day].end(),
                                                 [&](std::size_t index) { return !hidden[index]; });
                hide(*lowest);
                changed = true;
            }
        }
    }

    WeekBands result;
    for (std::size_t index = 0; index < bands.size(); ++index)
        (hidden[index] ? result.hidden : result.shown).push_back(bands[index]);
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
