#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Cycle.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <type_traits>

namespace norvalle {

// When a thing comes back to the agenda.
struct ComingBack {
    CalendarDate date;
    // Near enough to be told to the day rather than by month.
    bool toTheDay = false;

    // The season start, else the due day; absent with neither. Told to the day
    // when the urgency is `now` or `month`.
    static std::optional<ComingBack> make(const Cycle& cycle);

    bool operator==(const ComingBack&) const = default;
};

JSONValue toJSON(const ComingBack& comingBack);
ComingBack fromJSON(const JSONValue& json, std::type_identity<ComingBack>);

} // namespace norvalle
