// The lanes of an overlap cluster that a day column has room for.
#include "app/agenda/LaneFit.hpp"

#include <algorithm>
#include <cmath>

namespace norvalle {

LaneFit fitLanes(std::int64_t laneCount, double columnWidth, double leastLane, double markSlot,
                 double leastMark, bool markKeepsItsSize) {
    const std::int64_t lanes = std::max<std::int64_t>(laneCount, 1);
    const double column = std::isfinite(columnWidth) ? std::max(columnWidth, 0.0) : 0.0;
    const double everyLane = column / static_cast<double>(lanes);
    if (lanes == 1 || !(leastLane > 0) || everyLane >= leastLane)
        return {lanes, everyLane, 0};
    const double mark = std::max({markSlot, leastMark, 0.0});
    const double room = column - mark;
    if (room < leastLane) {
        // The mark's count stays whole: the lane gives up its least width first, down to
        // half the column; a mark that keeps its size and needs more than that half takes
        // the column and counts the whole cluster.
        double lane = std::min(column, leastLane);
        if (column - lane < leastMark) {
            if (markKeepsItsSize && column - leastMark < column / 2)
                return {0, 0, column};
            lane = std::min(lane, std::max(column - leastMark, column / 2));
        }
        return {1, lane, column - lane};
    }
    // [1, lanes - 1]: the lanes do not all fit in the whole column, so fewer fit in less.
    const auto shown = static_cast<std::int64_t>(std::floor(room / leastLane));
    const double lane = room / static_cast<double>(shown);
    return {shown, lane, column - lane * static_cast<double>(shown)};
}

} // namespace norvalle
