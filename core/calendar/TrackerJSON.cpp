#include "core/calendar/TrackerJSON.hpp"

namespace norvalle {

JSONValue toJSON(const Tracker& tracker) {
    return jsonObjectOf(tracker);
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
