/*
 * Finds the item an arrow key leads to by plain index arithmetic, with no state. The checks on the
 * count, the columns and a missing choice come first, so the two vertical helpers can rely on at
 * least one item and one column.
 */
#include "core/agenda/KeyArrow.hpp"

#include <algorithm>

namespace norvalle {
namespace {

std::int64_t movedUp(std::int64_t at, std::int64_t leading, std::int64_t columns) {
    if (at < leading) {
        return std::max<std::int64_t>(0, at - 1);
    }
    if (at - leading >= columns) {
        return at - columns;
    }
    // The first grid row leads to the last item of the leading column, whichever grid column it
    // left; with no leading items the choice stays put.
    return leading > 0 ? leading - 1 : at;
}

std::int64_t movedDown(std::int64_t at, std::int64_t count, std::int64_t leading,
                       std::int64_t columns) {
    const std::int64_t last = count - 1;
    if (at < leading) {
        return std::min(at + 1, last);
    }
    if (at + columns < count) {
        return at + columns;
    }
    // A shorter last row still catches the key: with 5 items in 3 columns and no leading ones,
    // item 2 goes to item 4.
    if ((at - leading) / columns < (last - leading) / columns) {
        return last;
    }
    return at;
}

} // namespace

std::optional<std::int64_t> moveKeyArrow(KeyArrow arrow, std::optional<std::int64_t> from,
                                         std::int64_t count, std::int64_t leading,
                                         std::int64_t columns) {
    if (count <= 0) {
        return std::nullopt;
    }
    columns = std::max<std::int64_t>(columns, 1);
    const bool sideways = arrow == KeyArrow::left || arrow == KeyArrow::right;
    if (columns == 1 && sideways) {
        return std::nullopt;
    }
    if (!from) {
        return 0;
    }
    const std::int64_t at = *from;
    switch (arrow) {
    case KeyArrow::left:
        return std::max<std::int64_t>(0, at - 1);
    case KeyArrow::right:
        return std::min(at + 1, count - 1);
    case KeyArrow::up:
        return movedUp(at, leading, columns);
    case KeyArrow::down:
        return movedDown(at, count, leading, columns);
    }
    return std::nullopt;
}

} // namespace norvalle
