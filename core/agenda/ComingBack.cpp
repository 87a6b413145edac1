/*
 * Picks from a cycle the day a thing returns and whether that day is told exactly, and converts
 * the result to and from JSON.
 */
#include "core/agenda/ComingBack.hpp"

#include "core/calendar/DateJSON.hpp"

namespace norvalle {

std::optional<ComingBack> ComingBack::make(const Cycle& cycle) {
    // A season start wins even over an earlier due date.
    const std::optional<CalendarDate> date = cycle.seasonStart ? cycle.seasonStart : cycle.dueDate;
    if (!date) {
        return std::nullopt;
    }
    // Urgency::late gives false too, as does quarter.
    const bool near = cycle.urgency == Urgency::now || cycle.urgency == Urgency::month;
    return ComingBack{*date, near};
}

JSONValue toJSON(const ComingBack& comingBack) {
    JSONValue json = JSONValue::object();
    setMember(json, "date", comingBack.date);
    setMember(json, "toTheDay", comingBack.toTheDay);
    return json;
}

ComingBack fromJSON(const JSONValue& json, std::type_identity<ComingBack>) {
    return {requiredMember<CalendarDate>(json, "date"), requiredMember<bool>(json, "toTheDay")};
}

} // namespace norvalle
