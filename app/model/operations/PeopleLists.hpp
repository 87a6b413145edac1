#pragma once

#include "core/records/GlobalState.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The people of the state as the screens list them: contacts in their display order,
// the groups the user sees (the built-in ones first, unless deleted), the members of
// a group and the groups of a contact. Each read is computed from the state it is given.
namespace norvalle::PeopleLists {

// The display order of contacts: display names lower-cased, compared as plain texts.
bool sortsBefore(const Contact& a, const Contact& b);

// Every contact of the state, in display order.
std::vector<Contact> contacts(const GlobalState& state);

// The built-in groups not deleted (a stored record of their id counts), then the
// stored groups by order and lower-cased name.
std::vector<ContactGroup> groups(const GlobalState& state);

// The first shown group with the id; none for no id (the state is then not read).
std::optional<ContactGroup> group(const GlobalState& state, const std::optional<std::string>& id);

// The existing contacts that are members of the group, in display order.
std::vector<Contact> contactsInGroup(const GlobalState& state, const std::string& groupId);

// The stored contact, or none.
std::optional<Contact> contact(const GlobalState& state, const std::string& contactId);

// The shown groups of which the contact is a member.
std::set<std::string> groupIds(const GlobalState& state, const std::string& contactId);

// The stored share name (the setting "share.name"), or none.
std::optional<std::string> shareName(const GlobalState& state);

} // namespace norvalle::PeopleLists
