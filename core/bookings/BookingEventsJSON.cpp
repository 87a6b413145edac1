/*
 * Converts the timing and the changes of own events to JSON objects and back. The member names
 * must match between writer and reader, and the readers' arguments must follow the field order of
 * the structs.
 */
#include "core/bookings/BookingEventsJSON.hpp"

#include "core/calendar/OccurrenceJSON.hpp"
#include "core/json/JSONCodec.hpp"

namespace norvalle::BookingEvents {

JSONValue toJSON(const Timing& timing) {
    JSONValue object = JSONValue::object();
    setMember(object, "defaultStart", timing.defaultStart);
    setMember(object, "durationMinutes", timing.durationMinutes);
    return object;
}

Timing fromJSON(const JSONValue& json, std::type_identity<Timing>) {
    // Both members are required, even the default start that no rule reads.
    return {requiredMember<std::string>(json, "defaultStart"),
            requiredMember<std::int64_t>(json, "durationMinutes")};
}

JSONValue toJSON(const Changes& changes) {
    JSONValue object = JSONValue::object();
    setMember(object, "occurrences", changes.occurrences);
    setMember(object, "events", changes.events);
    setMember(object, "deleted", changes.deleted);
    setMember(object, "toCopy", changes.toCopy);
    return object;
}

Changes fromJSON(const JSONValue& json, std::type_identity<Changes>) {
    // `deleted` and `toCopy` are both lists of ids, so swapping them would compile and turn copies
    // into deletions.
    return {requiredMember<std::vector<Occurrence>>(json, "occurrences"),
            requiredMember<std::vector<Event>>(json, "events"),
            requiredMember<std::vector<std::string>>(json, "deleted"),
            requiredMember<std::vector<std::string>>(json, "toCopy")};
}

} // namespace norvalle::BookingEvents
