#pragma once

#include <cstdint>

// How many lanes of an overlap cluster a day column shows when each lane must keep a
// least width, and how wide the shown lanes and the slot of the mark that counts the
// others are. Widths are slots in the column, the blocks' insets included.
namespace norvalle {

struct LaneFit {
    // The lanes shown, from the left: lanes from this one on are left out.
    std::int64_t shownLanes = 1;
    double laneWidth = 0;
    // The slot right of the shown lanes for the mark; 0 when every lane is shown.
    double markWidth = 0;
    bool operator==(const LaneFit&) const = default;
};

// Every lane at an equal share of the column when each share keeps `leastLane` (always
// so for one lane, or when `leastLane` is not positive). Otherwise the mark takes
// `markSlot` (at least `leastMark`) at the right and as many lanes as keep `leastLane`
// share the rest; when not even one does, one lane keeps `leastLane` (at most the column)
// and the mark has what is left, but never less than `leastMark`, the room its shortest
// text needs: the lane gives way to it down to half the column. Past that the lane keeps
// half and the mark narrows its font; unless the mark keeps its size (`markKeepsItsSize`,
// at a text larger than the usual): then no lane shows and the mark takes the column.
LaneFit fitLanes(std::int64_t laneCount, double columnWidth, double leastLane, double markSlot,
                 double leastMark = 0, bool markKeepsItsSize = false);

} // namespace norvalle
