#include "core/calendar/EngineInputJSON.hpp"

namespace norvalle {

namespace {

JSONValue anchorsJSON(const std::map<std::string, CalendarDate>& anchors) {
    JSONValue json = JSONValue::object();
    for (const auto& [key, date] : anchors) {
        setMember(json, key, date);
    }
    return json;
}

// Absent or null reads as no anchors.
std::map<std::string, CalendarDate> anchorsFrom(const JSONValue& input) {
    std::map<std::string, CalendarDate> anchors;
    const auto json = optionalMember<JSONValue>(input, "anchors");
    if (!json) {
        return anchors;
    }
    try {
        for (const auto& [key, date] : json->asObject()) {
            anchors.emplace(key, requiredMember<CalendarDate>(*json, key));
        }
    } catch (const JSONDecodingError& error) {
        jsonMembers::rethrowInMember(error, "anchors");
    }
    return anchors;
}

} // namespace

JSONValue toJSON(const EngineInput& input) {
    JSONValue json = JSONValue::object();
    setMember(json, "today", input.today);
    setMember(json, "tracker", input.tracker);
    setMember(json, "occurrences", input.occurrences);
    json.set("anchors", anchorsJSON(input.anchors));
    setOptionalMember(json, "now", input.now);
    return json;
}

EngineInput fromJSON(const JSONValue& json, std::type_identity<EngineInput>) {
    EngineInput input;
    input.today = requiredMember<CalendarDate>(json, "today");
    input.tracker = requiredMember<Tracker>(json, "tracker");
    input.occurrences = memberOr<std::vector<Occurrence>>(json, "occurrences", {});
    input.anchors = anchorsFrom(json);
    input.now = optionalMember<LocalDateTime>(json, "now");
    return input;
}

} // namespace norvalle
