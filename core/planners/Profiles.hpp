#pragma once

#include "core/records/ContactGroup.hpp"
#include "core/records/GroupMember.hpp"

#include <set>
#include <string>
#include <vector>

// Group lists and memberships as the screens show them.
namespace norvalle::Profiles {

inline constexpr auto builtInGroupIds = ContactGroup::builtInIds;

// The known groups that list the contact as a member.
std::set<std::string> groupsOfContact(const std::string& contactId,
                                      const std::vector<GroupMember>& memberships,
                                      const std::set<std::string>& knownGroups);

// The known contacts that the group lists as members.
std::set<std::string> contactsOfGroup(const std::string& groupId,
                                      const std::vector<GroupMember>& memberships,
                                      const std::set<std::string>& knownContacts);

// The built-in groups first (a stored group of their id overrides one, a deleted one
// is left out unless stored), then the other stored groups by order and lower-cased name.
std::vector<ContactGroup> groups(const std::vector<ContactGroup>& stored,
                                 const std::set<std::string>& deletedBuiltIns);

} // namespace norvalle::Profiles
