#include "core/records/ContactGroup.hpp"

#include "core/json/JSONCodec.hpp"
#include "core/text/TextEquality.hpp"

namespace norvalle {

bool ContactGroup::operator==(const ContactGroup& other) const {
    return text::sameText(id, other.id) && text::sameText(name, other.name) &&
           sortOrder == other.sortOrder;
}

JSONValue toJSON(const ContactGroup& group) {
    JSONValue object = JSONValue::object();
    setMember(object, "id", group.id);
    setOptionalMember(object, "name", group.name);
    setMember(object, "sortOrder", group.sortOrder);
    return object;
}

ContactGroup fromJSON(const JSONValue& json, std::type_identity<ContactGroup>) {
    ContactGroup group;
    group.id = requiredMember<std::string>(json, "id");
    group.name = optionalMember<std::string>(json, "name");
    group.sortOrder = memberOr<std::int64_t>(json, "sortOrder", 0);
    return group;
}

} // namespace norvalle

std::size_t
std::hash<norvalle::ContactGroup>::operator()(const norvalle::ContactGroup& group) const {
    std::size_t seed = norvalle::text::textHash(group.id);
    norvalle::text::combineHash(seed, norvalle::text::textHash(group.name));
    norvalle::text::combineHash(seed, std::hash<std::int64_t>{}(group.sortOrder));
    return seed;
}
