#pragma once

#include "app/agenda/WholeDayEntry.hpp"

#include <cstddef>
#include <string>
#include <vector>

// How the whole-day lane splits its placed entries under a row limit: the entries in the
// rows it shows, per day those below the limit (an entry over several days counts on each),
// and how many rows the lane takes: the rows used up to the limit, plus one for the "+N"
// labels when any day hides an entry.
namespace norvalle {

struct WholeDayLaneRows {
    std::vector<const WholeDayEntry*> shown;
    // By day column, in the entries' order.
    std::vector<std::vector<const WholeDayEntry*>> hidden;
    std::int64_t shownRows = 0;
    std::int64_t laneRows = 0;

    // `entries` must outlive the answer. A negative limit counts as 0.
    static WholeDayLaneRows split(const std::vector<WholeDayEntry>& entries, std::size_t dayCount,
                                  std::int64_t maxRows);
};

} // namespace norvalle
