// The fit of a day cell's items and of a week's bands in the month grid.
#include "app/screens/MonthLayout.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle::MonthLayout {

CellFit fitCellItems(double rowHeight, double reserved, std::int64_t itemCount, double pitch) {
    const auto capacity =
        static_cast<std::int64_t>(std::trunc((rowHeight - 40 - reserved + 3) / pitch));
    if (std::max<std::int64_t>(capacity, 0) >= itemCount)
        return {itemCount, 0};
    if (capacity <= 0)
        return {0, itemCount, true};
    const std::int64_t shown = capacity >= 2 ? capacity - 1 : 0;
    return {shown, itemCount - shown};
}

BandRows bandRowsFor(double titleLine) {
    const double height = std::max(bandHeight, std::ceil(titleLine) + 6);
    return {height, height + bandPitch - bandHeight};
}

std::int64_t bandRowLimit(double rowHeight, double pitch) {
    const auto limit = static_cast<std::int64_t>(std::trunc((rowHeight - bandTop) / pitch));
    return std::clamp<std::int64_t>(limit, 1, 4);
}

WeekBands fitWeekBands(const std::vector<GridBand>& bands, double rowHeight, double pitch) {
    std::int64_t needed = 0;
    for (const GridBand& band : bands)
        needed = std::max(needed, band.row() + 1);
    const std::int64_t limit = bandRowLimit(rowHeight, pitch);
    // A row lower than its day numbers and one band, as at the large text sizes, shows
    // its bands behind the overflow control alone rather than cut at its foot.
    const bool bandFits = bandTop + pitch - (bandPitch - bandHeight) <= rowHeight;
    WeekBands result;
    result.fitted = fitBands(bands, !bandFits || needed > limit ? limit - 1 : limit);
    result.reserved = static_cast<double>(result.fitted.rows) * pitch;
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

BandPlace placeOverflow(std::int64_t rowsUsed, double pitch) {
    return {bandInset, static_cast<double>(std::max<std::int64_t>(rowsUsed - 1, 0)) * pitch, 0};
}

} // namespace norvalle::MonthLayout
