/*
 * Lays whole-day items out as bars in rows above a range of visible days, and converts items and
 * placements to and from JSON. Placing clips the items to the range and sorts them, then walks the
 * result once and gives each item the topmost row that is free. The row search keeps only one end
 * column per row, which is enough only because of that sorting.
 */
#include "core/agenda/WholeDayPlacement.hpp"

#include "core/calendar/DateJSON.hpp"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace norvalle {

namespace {

// `position` indexes the input list: it leads back to the id and the unclipped dates after
// sorting, and breaks ties.
struct Clipped {
    std::size_t position;
    std::int64_t start;
    std::int64_t end;
};

// The visible columns of the items that take part, in placing order.
std::vector<Clipped> clippedInOrder(const std::vector<WholeDayItem>& items, CalendarDate from,
                                    CalendarDate through, std::int64_t lastColumn) {
    std::vector<Clipped> clipped;
    for (std::size_t position = 0; position < items.size(); ++position) {
        const WholeDayItem& item = items[position];
        const CalendarDate end = std::max(item.first, item.last);
        // Leaving out items wholly outside the range also keeps `start` at or before `end` once
        // both are clipped.
        if (item.first > through || end < from) {
            continue;
        }
        // For a range from the 10th through the 16th, an item from the 8th to the 12th gets
        // columns 0 to 2.
        clipped.push_back({position, std::max<std::int64_t>(item.first.daysSince(from), 0),
                           std::min(end.daysSince(from), lastColumn)});
    }
    // The end is negated so that, among items with the same start, the one reaching furthest comes
    // first.
    std::sort(clipped.begin(), clipped.end(), [](const Clipped& a, const Clipped& b) {
        return std::tuple(a.start, -a.end, a.position) < std::tuple(b.start, -b.end, b.position);
    });
    return clipped;
}

// Items come in order of their first column, so a row is free from a column on
// exactly when the last item placed in it ended before that column.
std::int64_t firstFreeRow(std::vector<std::int64_t>& rowEnds, const Clipped& item) {
    for (std::size_t row = 0; row < rowEnds.size(); ++row) {
        // The comparison is strict because end columns are inclusive: a bar ending in column 2
        // frees its row from column 3 on.
        if (rowEnds[row] < item.start) {
            rowEnds[row] = item.end;
            return static_cast<std::int64_t>(row);
        }
    }
    rowEnds.push_back(item.end);
    return static_cast<std::int64_t>(rowEnds.size() - 1);
}

} // namespace

std::vector<WholeDayPlacement> WholeDayPlacement::place(const std::vector<WholeDayItem>& items,
                                                        CalendarDate from, CalendarDate through) {
    if (through < from) {
        return {};
    }
    const std::int64_t lastColumn = through.daysSince(from);
    std::vector<std::int64_t> rowEnds;
    std::vector<WholeDayPlacement> placements;
    for (const Clipped& clipped : clippedInOrder(items, from, through, lastColumn)) {
        const WholeDayItem& item = items[clipped.position];
        // The two flags compare the item's own dates with the range, since the clipped columns no
        // longer show what was cut off.
        placements.push_back({item.id, clipped.start, clipped.end, firstFreeRow(rowEnds, clipped),
                              item.first<from, std::max(item.first, item.last)> through});
    }
    return placements;
}

JSONValue toJSON(const WholeDayItem& item) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", item.id);
    setMember(json, "first", item.first);
    setMember(json, "last", item.last);
    return json;
}

WholeDayItem fromJSON(const JSONValue& json, std::type_identity<WholeDayItem>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<CalendarDate>(json, "first"),
            requiredMember<CalendarDate>(json, "last")};
}

JSONValue toJSON(const WholeDayPlacement& placement) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", placement.id);
    setMember(json, "first", placement.first);
    setMember(json, "last", placement.last);
    setMember(json, "row", placement.row);
    setMember(json, "continuesBefore", placement.continuesBefore);
    setMember(json, "continuesAfter", placement.continuesAfter);
    return json;
}

WholeDayPlacement fromJSON(const JSONValue& json, std::type_identity<WholeDayPlacement>) {
    return {requiredMember<std::string>(json, "id"),
            requiredMember<std::int64_t>(json, "first"),
            requiredMember<std::int64_t>(json, "last"),
            requiredMember<std::int64_t>(json, "row"),
            requiredMember<bool>(json, "continuesBefore"),
            requiredMember<bool>(json, "continuesAfter")};
}

} // namespace norvalle
