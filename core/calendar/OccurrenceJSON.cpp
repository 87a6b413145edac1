/*
 * Converts occurrences to JSON and back, both directions driven by the one member table.
 */
#include "core/calendar/OccurrenceJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Occurrence& occurrence) {
    return jsonObjectOf(occurrence);
}

Occurrence fromJSON(const JSONValue& json, std::type_identity<Occurrence>) {
    return jsonRecordOf<Occurrence>(json);
}

} // namespace norvalle
