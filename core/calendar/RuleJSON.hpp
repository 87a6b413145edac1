#pragma once

#include "core/calendar/Rule.hpp"
#include "core/calendar/ScheduleJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <type_traits>

namespace norvalle {

template <class Visit> void forEachJSONMember(const Rule& rule, Visit&& visit) {
    visit("schedule", rule.schedule);
    visit("mode", rule.mode);
    visit("typicalWaitDays", rule.typicalWaitDays);
}

JSONValue toJSON(const Rule& rule);
Rule fromJSON(const JSONValue& json, std::type_identity<Rule>);

} // namespace norvalle
