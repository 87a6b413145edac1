// The contacts screen's search over contacts and groups.
#include "app/model/operations/PeopleSearch.hpp"

#include "app/model/operations/PeopleLists.hpp"
#include "app/presentation/BuiltInGroupName.hpp"
#include "app/services/ContactDisplayName.hpp"
#include "core/agenda/ListSearch.hpp"

namespace norvalle::PeopleSearch {

// Searches contacts and groups by filtering the display lists of PeopleLists through
// ListSearch::matches, so results keep the order of the screens. A contact offers its display name
// and its location, with an empty text where it has none. A group offers its own name and the
// display names of its members.
std::vector<Contact> contactsMatching(const GlobalState& state, std::string_view query) {
    std::vector<Contact> found = PeopleLists::contacts(state);
    std::erase_if(found, [&](const Contact& contact) {
        return !ListSearch::matches(
            query, {contactDisplayName(contact), contact.location.value_or(std::string())});
    });
    return found;
}

bool groupMatches(const GlobalState& state, const ContactGroup& group, std::string_view query,
                  const Phrases& phrases) {
    // The built-in name stands in only when the group has no name at all, so a built-in group the
    // user renamed is found by its new name.
    std::vector<std::string> texts{group.name ? *group.name : builtInGroupName(group.id, phrases)};
    for (const Contact& member : PeopleLists::contactsInGroup(state, group.id))
        texts.push_back(contactDisplayName(member));
    return ListSearch::matches(query, texts);
}

std::vector<ContactGroup> groupsMatching(const GlobalState& state, std::string_view query,
                                         const Phrases& phrases) {
    std::vector<ContactGroup> found = PeopleLists::groups(state);
    // Each group asks for its members anew, which sorts all contacts once per group.
    std::erase_if(found, [&](const ContactGroup& group) {
        return !groupMatches(state, group, query, phrases);
    });
    return found;
}

} // namespace norvalle::PeopleSearch
