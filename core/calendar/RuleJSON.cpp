/*
 * Converts rules to JSON and back through the member table that also feeds their hash.
 */
#include "core/calendar/RuleJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Rule& rule) {
    return jsonObjectOf(rule);
}

Rule fromJSON(const JSONValue& json, std::type_identity<Rule>) {
    return jsonRecordOf<Rule>(json);
}

} // namespace norvalle
