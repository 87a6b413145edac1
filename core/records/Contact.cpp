/*
 * Compares, converts and hashes a contact through shared member-wise templates; equality and hash
 * must keep agreeing on which fields count, or hashed lookups miss equal contacts.
 */
#include "core/records/Contact.hpp"

#include "core/json/JSONMemberEquality.hpp"

namespace norvalle {

bool Contact::operator==(const Contact& other) const {
    return sameMembers(*this, other);
}

JSONValue toJSON(const Contact& contact) {
    return jsonObjectOf(contact);
}

Contact fromJSON(const JSONValue& json, std::type_identity<Contact>) {
    return jsonRecordOf<Contact>(json);
}

} // namespace norvalle

std::size_t std::hash<norvalle::Contact>::operator()(const norvalle::Contact& contact) const {
    return norvalle::membersHash(contact);
}
