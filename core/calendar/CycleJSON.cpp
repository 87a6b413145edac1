/*
 * Converts cycles to and from JSON through the header's member table alone.
 */
#include "core/calendar/CycleJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Cycle& cycle) {
    return jsonObjectOf(cycle);
}

Cycle fromJSON(const JSONValue& json, std::type_identity<Cycle>) {
    return jsonRecordOf<Cycle>(json);
}

} // namespace norvalle
