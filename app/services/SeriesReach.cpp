/*
 * Computes and merges the span of time a series covers, where an open reach absorbs all others and
 * an empty one changes nothing.
 */
#include "app/services/SeriesReach.hpp"

#include <algorithm>

namespace norvalle {

SeriesReach SeriesReach::over(const std::vector<StoreEvent>& occurrences) {
    SeriesReach reach;
    reach.open = false;
    for (const auto& occurrence : occurrences) {
        // An end before its start counts as the start, so `last` is never earlier than `first`.
        auto end = std::max(*occurrence.start, *occurrence.end);
        reach.first = reach.first ? std::min(*reach.first, *occurrence.start) : *occurrence.start;
        reach.last = reach.last ? std::max(*reach.last, end) : end;
    }
    return reach;
}

SeriesReach SeriesReach::joining(const SeriesReach& other) const {
    if (open || other.open)
        return unbounded();
    if (!first)
        return other;
    if (!other.first)
        return *this;
    return {false, std::min(*first, *other.first), std::max(*last, *other.last)};
}

} // namespace norvalle
