// The people of the state as the screens list them.
#include "app/model/operations/PeopleLists.hpp"

#include "app/services/ContactDisplayName.hpp"
#include "core/planners/Profiles.hpp"
#include "core/records/Tombstone.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle::PeopleLists {
namespace {

// Computes the people lists afresh from the state it is given: contacts sorted by lower-cased
// display name, the groups the user sees, and the memberships between them. The narrower reads
// build on the wider ones: a group's members are the full contact list filtered down, and a
// contact's groups are limited to those that groups() shows. Membership records are flattened into
// a plain list first and then judged by Profiles. Nothing is kept between calls, and the results
// are copies, so changing one leaves the state alone.
std::string sortName(const Contact& contact) {
    return text::lowercased(contactDisplayName(contact));
}

std::vector<GroupMember> memberships(const GlobalState& state) {
    std::vector<GroupMember> members;
    members.reserve(state.groupMembers.size());
    for (const auto& [key, record] : state.groupMembers)
        members.push_back(record.value);
    return members;
}

} // namespace

bool sortsBefore(const Contact& a, const Contact& b) {
    return sortName(a) < sortName(b);
}

// Pairs each contact with its sort name up front, so the name is built once per contact and not
// again at each comparison, as sorting with sortsBefore would do.
std::vector<Contact> contacts(const GlobalState& state) {
    std::vector<std::pair<std::string, Contact>> named;
    named.reserve(state.contacts.size());
    for (const auto& [id, record] : state.contacts)
        named.emplace_back(sortName(record.value), record.value);
    // The sort is stable, so contacts whose lower-cased names are equal, such as "Anna" and
    // "anna", keep the order of the state's map and do not swap places between reads.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Contact> sorted;
    sorted.reserve(named.size());
    for (auto& [name, contact] : named)
        sorted.push_back(std::move(contact));
    return sorted;
}

std::vector<ContactGroup> groups(const GlobalState& state) {
    std::set<std::string> deletedBuiltIns;
    // A built-in group can be shown without a stored record, so a missing record does not mean it
    // was deleted; only the tombstone under its id tells that.
    for (std::string_view id : ContactGroup::builtInIds)
        if (state.tombstones.contains(Tombstone::key("groups", id)))
            deletedBuiltIns.emplace(id);
    std::vector<ContactGroup> stored;
    stored.reserve(state.groups.size());
    for (const auto& [id, record] : state.groups)
        stored.push_back(record.value);
    return Profiles::groups(stored, deletedBuiltIns);
}

std::optional<ContactGroup> group(const GlobalState& state, const std::optional<std::string>& id) {
    if (!id)
        return std::nullopt;
    // The list made by groups() lives until the loop ends and belongs to this call alone, so the
    // match can be moved out of it.
    for (ContactGroup& shown : groups(state))
        if (shown.id == *id)
            return std::move(shown);
    return std::nullopt;
}

std::vector<Contact> contactsInGroup(const GlobalState& state, const std::string& groupId) {
    std::vector<Contact> all = contacts(state);
    std::set<std::string> known;
    for (const Contact& contact : all)
        known.insert(contact.id);
    const std::set<std::string> members =
        Profiles::contactsOfGroup(groupId, memberships(state), known);
    // Filtering the sorted list keeps the display order, which the set of member ids does not
    // carry.
    std::erase_if(all, [&](const Contact& contact) { return !members.contains(contact.id); });
    return all;
}

std::optional<Contact> contact(const GlobalState& state, const std::string& contactId) {
    const auto found = state.contacts.find(contactId);
    if (found == state.contacts.end())
        return std::nullopt;
    return found->second.value;
}

std::set<std::string> groupIds(const GlobalState& state, const std::string& contactId) {
    std::set<std::string> shown;
    for (const ContactGroup& group : groups(state))
        shown.insert(group.id);
    return Profiles::groupsOfContact(contactId, memberships(state), shown);
}

std::optional<std::string> shareName(const GlobalState& state) {
    const auto found = state.settings.find("share.name");
    if (found == state.settings.end())
        return std::nullopt;
    return found->second.value;
}

} // namespace norvalle::PeopleLists
