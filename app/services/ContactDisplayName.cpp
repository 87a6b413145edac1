// The display name of a contact.
#include "app/services/ContactDisplayName.hpp"

namespace norvalle {

std::string contactDisplayName(const Contact& contact) {
    if (!contact.lastName || contact.lastName->empty())
        return contact.firstName;
    if (contact.firstName.empty())
        return *contact.lastName;
    return contact.firstName + " " + *contact.lastName;
}

} // namespace norvalle
