#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// A calendar event as the year frieze's bar selection sees it.
struct YearEventItem {
    std::string id;
    CalendarDate first;
    // The last day covered, inclusive; a day before `first` stands for `first`.
    CalendarDate last;
    // The length of a timed event; absent for a whole-day event.
    std::optional<std::int64_t> minutes;
    // A thing's appointment, shown on the thing's own row instead.
    bool ofThing = false;

    bool operator==(const YearEventItem&) const = default;
};

// "ofThing" reads as false when missing and is always written.
JSONValue toJSON(const YearEventItem& item);
YearEventItem fromJSON(const JSONValue& json, std::type_identity<YearEventItem>);

} // namespace norvalle
