#pragma once

// Where the occurrences of a repeating event lie, so that a listing can pass over a series
// that cannot give one in its window without following its rules.

#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"

#include <optional>
#include <vector>

namespace norvalle {

struct SeriesReach {
    // Some occurrence may lie anywhere: a rule runs on without COUNT or UNTIL, or the
    // occurrences were too many, or took too many steps, to be counted.
    bool open = true;
    // When not open, from the earliest start to the latest end; none when there are no
    // occurrences at all.
    std::optional<Instant> first;
    std::optional<Instant> last;

    static SeriesReach unbounded() { return {}; }
    // The time `occurrences` take, each of which has a start and an end.
    static SeriesReach over(const std::vector<StoreEvent>& occurrences);

    // Whether an occurrence can overlap [from, to) as StoreEvent::overlaps counts it.
    bool canOverlap(Instant from, Instant to) const {
        return open || (first && *first < to && *last >= from);
    }
    // The reach of both.
    SeriesReach joining(const SeriesReach& other) const;
};

} // namespace norvalle
