/*
 * Cuts bands that already carry rows at a row limit in a single pass, so the input need not be
 * sorted.
 */
#include "core/agenda/BandSplit.hpp"

#include <algorithm>

namespace norvalle {

BandSplit BandSplit::fit(const std::vector<AgendaBand>& bands, std::int64_t rowLimit) {
    BandSplit split;
    std::int64_t lastShownRow = -1;
    for (const AgendaBand& band : bands) {
        if (band.row < rowLimit) {
            lastShownRow = std::max(lastShownRow, band.row);
            split.shown.push_back(band);
        } else {
            split.hidden.push_back(band);
        }
    }
    // Stable, so bands with equal row and first day keep their input order.
    std::stable_sort(split.hidden.begin(), split.hidden.end(),
                     [](const AgendaBand& a, const AgendaBand& b) {
                         return a.row != b.row ? a.row < b.row : a.first < b.first;
                     });
    // An empty row between shown ones still counts: rows 0 and 2 with something hidden give 2 + 1
    // + 1 = 4.
    split.rows = lastShownRow + 1 + (split.hidden.empty() ? 0 : 1);
    return split;
}

} // namespace norvalle
