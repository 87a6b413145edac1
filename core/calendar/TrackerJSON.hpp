/*
 * Describes a tracker's JSON form in one table, which also serves its equality and hash. Overloads
 * are chosen by std::type_identity<Tracker>, so no tracker has to exist to ask for the table. A
 * field added to Tracker needs a row here, or it is left out of all these uses.
 */
#pragma once

#include "core/calendar/DateJSON.hpp"
#include "core/calendar/RuleJSON.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/json/RawValueJSON.hpp"

#include <tuple>
#include <type_traits>

namespace norvalle {

constexpr auto jsonMembersOf(std::type_identity<Tracker>) {
    // Rows made with jsonMemberOr carry a fallback value, such as "other" for category; startDate
    // and rule carry none.
    return std::tuple{
        jsonMemberOr("id", &Tracker::id, "tracker"),
        jsonMember("entryId", &Tracker::entryId),
        jsonMemberOr("title", &Tracker::title, ""),
        jsonMemberOr("category", &Tracker::category, "other"),
        jsonMember("contactId", &Tracker::contactId),
        jsonMember("groupId", &Tracker::groupId),
        jsonMember("forWhom", &Tracker::forWhom),
        jsonMember("startDate", &Tracker::startDate),
        jsonMemberOr("state", &Tracker::state, TrackerState::active),
        jsonMember("rule", &Tracker::rule),
        jsonMember("leadTimeDays", &Tracker::leadTimeDays),
        jsonMember("note", &Tracker::note),
    };
}

// fromJSON reads it with jsonRecordOf, and so a text may be read member by member
// (JSONRecordText.hpp).
constexpr bool readsAsJSONRecord(std::type_identity<Tracker>) {
    // Fits only while fromJSON does no more than call jsonRecordOf; a check added there would not
    // run on a member-by-member reading.
    return true;
}

JSONValue toJSON(const Tracker& tracker);
Tracker fromJSON(const JSONValue& json, std::type_identity<Tracker>);

} // namespace norvalle
