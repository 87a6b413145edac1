// The whole-day lane's rows.
#include "app/agenda/WholeDayLaneRows.hpp"

#include <algorithm>

namespace norvalle {

// Splits by each entry's row alone: below the limit the entry is shown whole, otherwise it is
// listed under each of its days.
WholeDayLaneRows WholeDayLaneRows::split(const std::vector<WholeDayEntry>& entries,
                                         std::size_t dayCount, std::int64_t maxRows) {
    maxRows = std::max<std::int64_t>(maxRows, 0);
    WholeDayLaneRows rows;
    rows.hidden.resize(dayCount);
    std::int64_t highest = -1;
    bool hides = false;
    for (const WholeDayEntry& entry : entries) {
        const WholeDayPlacement& placement = entry.placement;
        highest = std::max(highest, placement.row);
        if (placement.row < maxRows) {
            rows.shown.push_back(&entry);
            continue;
        }
        // Days outside the columns are cut off: with dayCount 7, days 5 to 9 become 5 to 6. An
        // entry wholly outside gets last below first, so it enters no day and asks for no label
        // row.
        const auto first = std::max<std::int64_t>(placement.first, 0);
        const auto last =
            std::min<std::int64_t>(placement.last, static_cast<std::int64_t>(dayCount) - 1);
        for (std::int64_t day = first; day <= last; ++day) {
            rows.hidden[static_cast<std::size_t>(day)].push_back(&entry);
            hides = true;
        }
    }
    // Rows count from 0, and highest starts at -1 so that no entries give 0 rows. With maxRows 2
    // and rows 0, 1 and 3 used, shownRows is 2 and laneRows 3.
    rows.shownRows = std::min(maxRows, highest + 1);
    rows.laneRows = rows.shownRows + (hides ? 1 : 0);
    return rows;
}

} // namespace norvalle
