/*
 * Writes messages, requests and plans as JSON and reads them back. The types nest, so converting a
 * plan converts its requests, and each of those its message. Writer and reader of a type have to
 * use the same member names, or a stored plan no longer reads back.
 */
#include "core/calendar/DateJSON.hpp"
#include "core/planners/NotificationRequest.hpp"

namespace norvalle::NotificationPlanner {
namespace {

// Parameter names become the member names of one object; an empty map gives an empty object, not a
// missing member.
JSONValue paramsJSON(const std::map<std::string, std::string>& params) {
    JSONValue json = JSONValue::object();
    for (const auto& [name, value] : params) {
        setMember(json, name, value);
    }
    return json;
}

// Names are taken as they come, with no check against a known set, but each value is read as a
// string.
std::map<std::string, std::string> paramsFromJSON(const JSONValue& json) {
    std::map<std::string, std::string> params;
    for (const auto& [name, value] : json.asObject()) {
        params.emplace(name, requiredMember<std::string>(json, name));
    }
    return params;
}

} // namespace

JSONValue toJSON(const Message& message) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", message.key);
    json.set("params", paramsJSON(message.params));
    return json;
}

Message fromJSON(const JSONValue& json, std::type_identity<Message>) {
    Message message;
    message.key = requiredMember<std::string>(json, "key");
    // "params" is required even when there are none, which fits the writer, as it sets the member
    // each time.
    message.params = paramsFromJSON(requiredMember<JSONValue>(json, "params"));
    return message;
}

JSONValue toJSON(const Request& request) {
    JSONValue json = JSONValue::object();
    setMember(json, "key", request.key);
    setMember(json, "fireAt", request.fireAt);
    setMember(json, "kind", request.kind);
    // Goes through the optional helpers in both directions, because global and digest requests
    // have no profile.
    setOptionalMember(json, "profileId", request.profileId);
    setMember(json, "trackerIds", request.trackerIds);
    setMember(json, "message", request.message);
    return json;
}

Request fromJSON(const JSONValue& json, std::type_identity<Request>) {
    Request request;
    request.key = requiredMember<std::string>(json, "key");
    request.fireAt = requiredMember<LocalDateTime>(json, "fireAt");
    request.kind = requiredMember<Kind>(json, "kind");
    request.profileId = optionalMember<std::string>(json, "profileId");
    request.trackerIds = requiredMember<std::vector<std::string>>(json, "trackerIds");
    request.message = requiredMember<Message>(json, "message");
    return request;
}

JSONValue toJSON(const Plan& plan) {
    JSONValue json = JSONValue::object();
    setMember(json, "requests", plan.requests);
    setMember(json, "truncated", plan.truncated);
    return json;
}

Plan fromJSON(const JSONValue& json, std::type_identity<Plan>) {
    // Braced initialisers are evaluated left to right, so "requests" is read before "truncated";
    // their order must follow the fields of Plan.
    return Plan{requiredMember<std::vector<Request>>(json, "requests"),
                requiredMember<bool>(json, "truncated")};
}

} // namespace norvalle::NotificationPlanner
