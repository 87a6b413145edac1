#include "core/records/Contact.hpp"

#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

bool Contact::operator==(const Contact& other) const {
    using text::sameText;
    return sameText(id, other.id) && sameText(firstName, other.firstName) &&
           sameText(lastName, other.lastName) && sameText(location, other.location) &&
           notifyMode == other.notifyMode;
}

JSONValue toJSON(const Contact& contact) {
    return jsonObjectOf(contact);
}

Contact fromJSON(const JSONValue& json, std::type_identity<Contact>) {
    Contact contact;
    contact.id = requiredMember<std::string>(json, "id");
    contact.firstName = requiredMember<std::string>(json, "firstName");
    contact.lastName = optionalMember<std::string>(json, "lastName");
    contact.location = optionalMember<std::string>(json, "location");
    contact.notifyMode = optionalMember<NotificationPlanner::NotifyMode>(json, "notifyMode");
    return contact;
}

} // namespace norvalle

std::size_t std::hash<norvalle::Contact>::operator()(const norvalle::Contact& contact) const {
    using norvalle::text::textHash;
    std::size_t seed = textHash(contact.id);
    norvalle::text::combineHash(seed, textHash(contact.firstName));
    norvalle::text::combineHash(seed, textHash(contact.lastName));
    norvalle::text::combineHash(seed, textHash(contact.location));
    norvalle::text::combineHash(
        seed, contact.notifyMode ? static_cast<std::size_t>(*contact.notifyMode) + 1 : 0);
    return seed;
}
