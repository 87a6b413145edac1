#include "core/calendar/RuleJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Rule& rule) {
    return jsonObjectOf(rule);
}

Rule fromJSON(const JSONValue& json, std::type_identity<Rule>) {
    Rule rule;
    rule.schedule = requiredMember<Schedule>(json, "schedule");
    rule.mode = requiredMember<Mode>(json, "mode");
    rule.typicalWaitDays = memberOr<int64_t>(json, "typicalWaitDays", 0);
    return rule;
}

} // namespace norvalle
