/*
 * Forms the key of a membership and hands equality, hashing and JSON conversion to the shared
 * member-list helpers.
 */
#include "core/records/GroupMember.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

std::string GroupMember::key(std::string_view groupId, std::string_view contactId) {
    std::string result;
    // One allocation at most: group "g1" and contact "c2" need 2 + 1 + 2 characters for "g1.c2".
    result.reserve(groupId.size() + 1 + contactId.size());
    result.append(groupId).append(".").append(contactId);
    return result;
}

bool GroupMember::operator==(const GroupMember& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const GroupMember& member) {
    return jsonObjectOf(member);
}

GroupMember fromJSON(const JSONValue& json, std::type_identity<GroupMember>) {
    return jsonRecordOf<GroupMember>(json);
}

} // namespace norvalle

std::size_t
std::hash<norvalle::GroupMember>::operator()(const norvalle::GroupMember& member) const {
    return norvalle::membersHash(member);
}
