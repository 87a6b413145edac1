#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <type_traits>

namespace norvalle {

template <class Visit> void forEachJSONMember(const Tracker& tracker, Visit&& visit) {
    visit("id", tracker.id);
    visit("entryId", tracker.entryId);
    visit("title", tracker.title);
    visit("category", tracker.category);
    visit("contactId", tracker.contactId);
    visit("groupId", tracker.groupId);
    visit("forWhom", tracker.forWhom);
    visit("startDate", tracker.startDate);
    visit("state", tracker.state);
    visit("rule", tracker.rule);
    visit("leadTimeDays", tracker.leadTimeDays);
    visit("note", tracker.note);
}

JSONValue toJSON(const Tracker& tracker);
Tracker fromJSON(const JSONValue& json, std::type_identity<Tracker>);

} // namespace norvalle
