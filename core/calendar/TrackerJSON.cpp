#include "core/calendar/TrackerJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Tracker& tracker) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", tracker.id);
    setOptionalMember(json, "entryId", tracker.entryId);
    setMember(json, "title", tracker.title);
    setMember(json, "category", tracker.category);
    setOptionalMember(json, "contactId", tracker.contactId);
    setOptionalMember(json, "groupId", tracker.groupId);
    setOptionalMember(json, "forWhom", tracker.forWhom);
    setMember(json, "startDate", tracker.startDate);
    setMember(json, "state", tracker.state);
    setMember(json, "rule", tracker.rule);
    setOptionalMember(json, "leadTimeDays", tracker.leadTimeDays);
    setOptionalMember(json, "note", tracker.note);
    return json;
}

Tracker fromJSON(const JSONValue& json, std::type_identity<Tracker>) {
    Tracker tracker;
    tracker.id = memberOr<std::string>(json, "id", "tracker");
    tracker.entryId = optionalMember<std::string>(json, "entryId");
    tracker.title = memberOr<std::string>(json, "title", "");
    tracker.category = memberOr<std::string>(json, "category", "other");
    tracker.contactId = optionalMember<std::string>(json, "contactId");
    tracker.groupId = optionalMember<std::string>(json, "groupId");
    tracker.forWhom = optionalMember<std::string>(json, "forWhom");
    tracker.startDate = requiredMember<CalendarDate>(json, "startDate");
    tracker.state = memberOr<TrackerState>(json, "state", TrackerState::active);
    tracker.rule = requiredMember<Rule>(json, "rule");
    tracker.leadTimeDays = optionalMember<int64_t>(json, "leadTimeDays");
    tracker.note = optionalMember<std::string>(json, "note");
    return tracker;
}

} // namespace norvalle
