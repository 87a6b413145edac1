#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// Where a toast stands in its column: centred at the foot, padded on both sides and
// above the foot, as wide as it asks within the column. It covers none of the parts
// kept clear of toasts: it stands centred in the widest stretch of the foot they leave
// free when that stretch holds it at `leastWidth`, else just above the parts it would
// cover. When neither leaves it room, it keeps clear of the parts that must stay clear
// the same way, covering those that need be clear only when there is room; then clear of
// the parts never to be covered alone; failing that, it stands where it would have stood,
// and the caller keeps it out of sight while that covers a part never to be covered.

namespace norvalle {

struct ToastRoom {
    // The column's size.
    QSize column;
    // The space left between the toast and the column's sides, and below it.
    int sideMargin = 16;
    int bottomMargin = 20;
    // The narrowest the toast may be made to stand beside a part kept clear.
    int leastWidth = 0;
    // The parts kept clear, in the column's coordinates: always, or when there is room.
    std::vector<QRect> keptClear;
    std::vector<QRect> clearWhenRoom;
    // The parts a toast never covers (ToastClearance::never).
    std::vector<QRect> neverCovered = {};
};

// `wantedWidth` is the toast's one-row width; `heightFor` its height at a width.
QRect toastPlacement(const ToastRoom& room, int wantedWidth,
                     const std::function<int(int)>& heightFor);

} // namespace norvalle
