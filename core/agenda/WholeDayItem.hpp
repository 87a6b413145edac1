#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// A whole-day entry of the week grid's top band: the days it covers, both
// inclusive. A last day before the first stands for the first day alone.
struct WholeDayItem {
    std::string id;
    CalendarDate first;
    CalendarDate last;

    bool operator==(const WholeDayItem&) const = default;
};

JSONValue toJSON(const WholeDayItem& item);
WholeDayItem fromJSON(const JSONValue& json, std::type_identity<WholeDayItem>);

} // namespace norvalle
