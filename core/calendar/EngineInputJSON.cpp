/*
 * Converts an engine input to and from JSON through its shared member list.
 */
#include "core/calendar/EngineInputJSON.hpp"

namespace norvalle {

JSONValue toJSON(const EngineInput& input) {
    return jsonObjectOf(input);
}

EngineInput fromJSON(const JSONValue& json, std::type_identity<EngineInput>) {
    return jsonRecordOf<EngineInput>(json);
}

} // namespace norvalle
