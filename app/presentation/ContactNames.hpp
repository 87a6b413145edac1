#pragma once

#include "app/presentation/Phrases.hpp"
#include "core/records/Contact.hpp"

#include <string>
#include <string_view>

// The one name every screen, list, search and notification gives a contact or a
// built-in group.
namespace norvalle {

// The given name, then the family name when there is one, as the medium person-name
// style of the languages the program speaks writes them; a contact with only a
// family name is named by it alone.
std::string contactDisplayName(const Contact& contact);

// "group.work" for the work group, "group.family" for every other identifier: the
// name of a group that has none of its own.
std::string builtInGroupName(std::string_view groupId, const Phrases& phrases);

} // namespace norvalle
