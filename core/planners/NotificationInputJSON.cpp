/*
 * Converts profiles and whole planner inputs to JSON objects and back, with a writer and a reader
 * for each type that have to agree on the member names.
 */
#include "core/calendar/DateJSON.hpp"
#include "core/planners/NotificationInput.hpp"

namespace norvalle::NotificationPlanner {

JSONValue toJSON(const Profile& profile) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", profile.id);
    setMember(json, "notifyMode", profile.notifyMode);
    return json;
}

// The unnamed tag argument picks the overload, since readers that take the same JSON cannot differ
// by return type alone.
Profile fromJSON(const JSONValue& json, std::type_identity<Profile>) {
    return Profile{requiredMember<std::string>(json, "id"),
                   requiredMember<NotifyMode>(json, "notifyMode")};
}

JSONValue toJSON(const Input& input) {
    JSONValue json = JSONValue::object();
    setMember(json, "now", input.now);
    setMember(json, "things", input.things);
    setMember(json, "profiles", input.profiles);
    setMember(json, "settings", input.settings);
    setMember(json, "limits", input.limits);
    return json;
}

Input fromJSON(const JSONValue& json, std::type_identity<Input>) {
    Input input;
    input.now = requiredMember<LocalDateTime>(json, "now");
    // Only `now` has to be present: `{"now": ...}` alone reads as no things, no profiles and the
    // default settings and limits.
    input.things = memberOr(json, "things", std::vector<Thing>{});
    input.profiles = memberOr(json, "profiles", std::vector<Profile>{});
    input.settings = memberOr(json, "settings", Settings::defaults());
    input.limits = memberOr(json, "limits", Limits::defaults());
    return input;
}

} // namespace norvalle::NotificationPlanner
