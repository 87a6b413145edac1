#pragma once

#include "core/records/Contact.hpp"

#include <string>

namespace norvalle {

// The one name every screen, list, search, card label and notification gives a contact:
// the given name, then the family name when there is one, as the medium person-name
// style of the languages the program speaks writes them. A contact with only one of the
// two is named by that one alone, with no stray space.
std::string contactDisplayName(const Contact& contact);

} // namespace norvalle
