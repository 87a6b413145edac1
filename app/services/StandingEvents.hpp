#pragma once

// The timed events of a day that make blocks of the week grid, and those left out
// beforehand.

#include "app/services/AgendaEvent.hpp"
#include "app/services/CoveredMinutes.hpp"

#include <cstddef>
#include <vector>

namespace norvalle {

// Of a day's events, the timed ones that make blocks and the minutes of those left out
// beforehand: of each run of occurrences of one series that overlap its first (see
// foldOverlappingSeries over the timed events taken by start, then covered end, ties in
// order, each of the series of its calendar and event identifier), the repeats past
// drawnRepeatsAtMost. The grid gives repeats the lanes after every other event's, so
// those left out would take lanes past any a day column shows: it counts them in the
// mark of their cluster without a block, and a day of a thousand overlapping occurrences
// makes a hundred blocks.
struct StandingEvents {
    static constexpr std::size_t drawnRepeatsAtMost = 100;

    // Their places in the day's list, in order.
    std::vector<std::size_t> places;
    // The minutes each left-out event covers, by start.
    std::vector<CoveredMinutes> leftOut;

    static StandingEvents of(const std::vector<AgendaEvent>& dayEvents);
};

} // namespace norvalle
