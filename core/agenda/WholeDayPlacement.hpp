#pragma once

#include "core/agenda/WholeDayItem.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace norvalle {

// Where a whole-day item goes in the band above the hours: its columns among
// the visible days (0 is the first, both inclusive) and its row (0 on top).
struct WholeDayPlacement {
    std::string id;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t row = 0;
    bool continuesBefore = false;
    bool continuesAfter = false;

    // The items that cover a visible day from `from` through `through`, ordered
    // by first column, then by reach (furthest first), then by input position,
    // each in the first row from the top where its columns are free. The rows
    // are unbounded; a reversed range gives nothing.
    static std::vector<WholeDayPlacement> place(const std::vector<WholeDayItem>& items,
                                                CalendarDate from, CalendarDate through);

    bool operator==(const WholeDayPlacement&) const = default;
};

JSONValue toJSON(const WholeDayPlacement& placement);
WholeDayPlacement fromJSON(const JSONValue& json, std::type_identity<WholeDayPlacement>);

} // namespace norvalle
