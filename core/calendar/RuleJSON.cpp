#include "core/calendar/RuleJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Rule& rule) {
    JSONValue json = JSONValue::object();
    setMember(json, "schedule", rule.schedule);
    setMember(json, "mode", rule.mode);
    setMember(json, "typicalWaitDays", rule.typicalWaitDays);
    return json;
}

Rule fromJSON(const JSONValue& json, std::type_identity<Rule>) {
    Rule rule;
    rule.schedule = requiredMember<Schedule>(json, "schedule");
    rule.mode = requiredMember<Mode>(json, "mode");
    rule.typicalWaitDays = memberOr<int64_t>(json, "typicalWaitDays", 0);
    return rule;
}

} // namespace norvalle
