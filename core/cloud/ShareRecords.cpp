/*
 * Converts the sharing records between JSON and their structs. Links go both ways, while the
 * receipt and the news are only read here.
 */
#include "core/cloud/ShareRecords.hpp"

namespace norvalle {

JSONValue toJSON(const SharedLink& value) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", value.id);
    setMember(json, "thingId", value.thingId);
    setMember(json, "recipient", value.recipient);
    setMember(json, "url", value.url);
    setMember(json, "createdAt", value.createdAt);
    return json;
}

// The values fill the struct by position and all five are strings, so two swapped lines would
// still compile. Their order must follow the declaration of SharedLink, and a new field must be
// added at the same place in both.
SharedLink fromJSON(const JSONValue& json, std::type_identity<SharedLink>) {
    return SharedLink{
        requiredMember<std::string>(json, "id"), requiredMember<std::string>(json, "thingId"),
        requiredMember<std::string>(json, "recipient"), requiredMember<std::string>(json, "url"),
        requiredMember<std::string>(json, "createdAt")};
}

CardReceipt fromJSON(const JSONValue& json, std::type_identity<CardReceipt>) {
    return CardReceipt{requiredMember<bool>(json, "stored"),
                       requiredMember<std::string>(json, "writtenAt")};
}

ShareNews fromJSON(const JSONValue& json, std::type_identity<ShareNews>) {
    return ShareNews{requiredMember<std::vector<ShareCompletion>>(json, "completions"),
                     requiredMember<std::int64_t>(json, "last")};
}

} // namespace norvalle
