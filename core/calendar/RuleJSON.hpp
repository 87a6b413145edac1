#pragma once

#include "core/calendar/RawValueJSON.hpp"
#include "core/calendar/Rule.hpp"
#include "core/calendar/ScheduleJSON.hpp"
#include "core/records/JSONMemberList.hpp"
#include "core/records/JSONValue.hpp"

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
