#pragma once

// The timed events of a day that stand in the week grid, and those folded into them.

#include "app/services/AgendaEvent.hpp"
#include "app/services/CoveredMinutes.hpp"

#include <cstddef>
#include <vector>

namespace norvalle {

// Of a day's events, the timed ones that stand and the minutes of those that fold into an
// earlier one of their series (withoutFoldedOccurrences over the timed events taken by
// start, then covered end, ties in order, each of the series of its calendar and event
// identifier). The week grid folds them so too: made beforehand, a day of a thousand
// overlapping occurrences makes the block of one.
struct StandingEvents {
    // Their places in the day's list, in order.
    std::vector<std::size_t> places;
    // The minutes each folded event covers, by start; none of one called off.
    std::vector<CoveredMinutes> folded;

    static StandingEvents of(const std::vector<AgendaEvent>& dayEvents);
};

} // namespace norvalle
