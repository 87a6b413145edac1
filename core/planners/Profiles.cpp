/*
 * Answers which groups a contact is in, which contacts a group has, and in what order groups are
 * listed. The two membership lookups mirror each other and filter by the ids the caller knows. The
 * group list merges the stored groups with the built-in ones, which need not be stored to appear.
 */
#include "core/planners/Profiles.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <map>

namespace norvalle::Profiles {
namespace {

bool isBuiltIn(const std::string& id) {
    return std::find(builtInGroupIds.begin(), builtInGroupIds.end(), id) != builtInGroupIds.end();
}

} // namespace

std::set<std::string> groupsOfContact(const std::string& contactId,
                                      const std::vector<GroupMember>& memberships,
                                      const std::set<std::string>& knownGroups) {
    // The set drops duplicate memberships and returns the ids in sorted order.
    std::set<std::string> found;
    for (const GroupMember& member : memberships) {
        if (member.contactId == contactId && knownGroups.contains(member.groupId)) {
            found.insert(member.groupId);
        }
    }
    return found;
}

std::set<std::string> contactsOfGroup(const std::string& groupId,
                                      const std::vector<GroupMember>& memberships,
                                      const std::set<std::string>& knownContacts) {
    std::set<std::string> found;
    for (const GroupMember& member : memberships) {
        if (member.groupId == groupId && knownContacts.contains(member.contactId)) {
            found.insert(member.contactId);
        }
    }
    return found;
}

std::vector<ContactGroup> groups(const std::vector<ContactGroup>& stored,
                                 const std::set<std::string>& deletedBuiltIns) {
    // The pointers refer into stored, which stays unchanged for the whole call.
    std::map<std::string, const ContactGroup*> byId;
    for (const ContactGroup& group : stored) {
        byId.emplace(group.id, &group); // the first of an id wins
    }
    std::vector<ContactGroup> result;
    for (std::size_t place = 0; place < builtInGroupIds.size(); ++place) {
        const std::string id(builtInGroupIds[place]);
        // A stored group wins even if its id is among the deleted ones. It takes the built-in's
        // place in the list, whatever its own sortOrder.
        if (const auto found = byId.find(id); found != byId.end()) {
            result.push_back(*found->second);
        } else if (!deletedBuiltIns.contains(id)) {
            result.push_back(ContactGroup{id, std::nullopt, static_cast<std::int64_t>(place)});
        }
    }
    // Keeps the lower-cased name beside the group, so that it is computed once and not at each
    // comparison.
    struct Keyed {
        const ContactGroup* group;
        std::string name;
    };
    std::vector<Keyed> others;
    for (const ContactGroup& group : stored) {
        if (!isBuiltIn(group.id)) {
            // Lower-cased with the root locale; the core has no current locale of its own.
            others.push_back({&group, text::lowercased(group.name.value_or(""))});
        }
    }
    // Stable, so groups with equal order and equivalent names keep their stored order.
    std::stable_sort(others.begin(), others.end(), [](const Keyed& a, const Keyed& b) {
        if (a.group->sortOrder != b.group->sortOrder) {
            return a.group->sortOrder < b.group->sortOrder;
        }
        return text::canonicallyPrecedes(a.name, b.name);
    });
    for (const Keyed& keyed : others) {
        result.push_back(*keyed.group);
    }
    return result;
}

} // namespace norvalle::Profiles
