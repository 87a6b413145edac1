#include "core/records/GroupMember.hpp"

#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

std::string GroupMember::key(std::string_view groupId, std::string_view contactId) {
    std::string result;
    result.reserve(groupId.size() + 1 + contactId.size());
    result.append(groupId).append(".").append(contactId);
    return result;
}

bool GroupMember::operator==(const GroupMember& other) const {
    return text::sameText(groupId, other.groupId) && text::sameText(contactId, other.contactId);
}

JSONValue toJSON(const GroupMember& member) {
    JSONValue object = JSONValue::object();
    setMember(object, "groupId", member.groupId);
    setMember(object, "contactId", member.contactId);
    return object;
}

GroupMember fromJSON(const JSONValue& json, std::type_identity<GroupMember>) {
    GroupMember member;
    member.groupId = requiredMember<std::string>(json, "groupId");
    member.contactId = requiredMember<std::string>(json, "contactId");
    return member;
}

} // namespace norvalle

std::size_t
std::hash<norvalle::GroupMember>::operator()(const norvalle::GroupMember& member) const {
    std::size_t seed = norvalle::text::textHash(member.groupId);
    norvalle::text::combineHash(seed, norvalle::text::textHash(member.contactId));
    return seed;
}
