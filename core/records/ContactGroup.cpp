/*
 * Compares, converts and hashes a stored group member by member; the built-in names play no part,
 * so a group without a name differs from one whose name is spelled out.
 */
#include "core/records/ContactGroup.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool ContactGroup::operator==(const ContactGroup& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const ContactGroup& group) {
    return jsonObjectOf(group);
}

ContactGroup fromJSON(const JSONValue& json, std::type_identity<ContactGroup>) {
    return jsonRecordOf<ContactGroup>(json);
}

} // namespace norvalle

std::size_t
std::hash<norvalle::ContactGroup>::operator()(const norvalle::ContactGroup& group) const {
    return norvalle::membersHash(group);
}
