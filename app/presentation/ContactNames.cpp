// Names of contacts and built-in groups.
#include "app/presentation/ContactNames.hpp"

#include "core/records/ContactGroup.hpp"

namespace norvalle {

// An absent and an empty family name count alike, and past that test the optional can be
// dereferenced. The space is written only between two non-empty names.
std::string contactDisplayName(const Contact& contact) {
    if (!contact.lastName || contact.lastName->empty())
        return contact.firstName;
    if (contact.firstName.empty())
        return *contact.lastName;
    return contact.firstName + " " + *contact.lastName;
}

std::string builtInGroupName(std::string_view groupId, const Phrases& phrases) {
    return phrases.text(groupId == ContactGroup::workId ? "group.work" : "group.family");
}

} // namespace norvalle
