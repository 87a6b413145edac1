/*
 * Writes and reads a tracker through the one member table in its header.
 */
#include "core/calendar/TrackerJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Tracker& tracker) {
    return jsonObjectOf(tracker);
}

Tracker fromJSON(const JSONValue& json, std::type_identity<Tracker>) {
    return jsonRecordOf<Tracker>(json);
}

} // namespace norvalle
