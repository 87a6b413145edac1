#pragma once

#include "app/presentation/Phrases.hpp"
#include "core/records/GlobalState.hpp"

#include <string_view>
#include <vector>

// The contacts screen's search: contacts by their name and place, groups by their
// name and their members' names, through the lists' search rule (every search word
// begins a word of the texts; a query without words keeps everything).
namespace norvalle::PeopleSearch {

// The contacts in display order whose name or location matches.
std::vector<Contact> contactsMatching(const GlobalState& state, std::string_view query);

// Whether the group's name (the built-in name when it has none) or one of its
// members' names matches.
bool groupMatches(const GlobalState& state, const ContactGroup& group, std::string_view query,
                  const Phrases& phrases);

// The shown groups, in their order, that match.
std::vector<ContactGroup> groupsMatching(const GlobalState& state, std::string_view query,
                                         const Phrases& phrases);

} // namespace norvalle::PeopleSearch
