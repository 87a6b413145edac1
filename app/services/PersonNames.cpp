/*
 * Answers who a notification or tracker is for from the contacts and groups copied in at
 * construction. NotificationTitle::make picks the kind of title for a profile, and this class
 * turns the result into text, looking up contacts and groups by id. An id that is not found gives
 * no name rather than a placeholder.
 */
#include "app/services/PersonNames.hpp"

#include "app/services/ContactDisplayName.hpp"
#include "core/planners/NotificationTitle.hpp"
#include "core/planners/Profiles.hpp"

#include <algorithm>

namespace norvalle {

PersonNames::PersonNames(std::vector<Contact> contacts, const std::vector<ContactGroup>& groups,
                         const std::set<std::string>& deletedGroupIds, NotificationWording wording)
    : contacts_(std::move(contacts)), groups_(Profiles::groups(groups, deletedGroupIds)),
      wording_(std::move(wording)) {}

// Points into `contacts_`, so it is valid only as long as this object; null when no contact has
// the id.
const Contact* PersonNames::contact(const std::string& id) const {
    auto found = std::find_if(contacts_.begin(), contacts_.end(),
                              [&](const Contact& contact) { return contact.id == id; });
    return found == contacts_.end() ? nullptr : &*found;
}

// The stored name, else the built-in label for a group that exists without one.
std::optional<std::string> PersonNames::groupName(const std::string& id) const {
    auto found = std::find_if(groups_.begin(), groups_.end(),
                              [&](const ContactGroup& group) { return group.id == id; });
    if (found == groups_.end())
        return std::nullopt;
    // A stored but empty name counts as no name, so the built-in label is shown instead of a
    // blank.
    if (found->name && !found->name->empty())
        return found->name;
    return wording_.text(ContactGroup::builtInNameKey(id));
}

std::optional<std::string>
PersonNames::notificationTitle(const std::optional<std::string>& profileId) const {
    auto title = NotificationTitle::make(profileId, contacts_);
    switch (title.kind) {
    case NotificationTitle::Kind::none:
        return std::nullopt;
    case NotificationTitle::Kind::firstName:
        return title.value;
    // Here `title.value` is a contact's id, and for a group the group's id; only for a first name
    // is it the text to show.
    case NotificationTitle::Kind::fullName: {
        const auto* found = contact(title.value);
        if (!found)
            return std::nullopt;
        return contactDisplayName(*found);
    }
    case NotificationTitle::Kind::group:
        return groupName(title.value);
    }
    return std::nullopt;
}

// The contact's id goes first whenever it is set, without checking that the contact exists.
std::optional<std::string> PersonNames::personName(const Tracker& tracker) const {
    return notificationTitle(tracker.contactId ? tracker.contactId : tracker.groupId);
}

// Unlike personName(), goes on to the group when the tracker's contact is not found.
std::optional<std::string> PersonNames::forWhomName(const Tracker& tracker) const {
    if (tracker.contactId) {
        if (const auto* found = contact(*tracker.contactId))
            return contactDisplayName(*found);
    }
    if (tracker.groupId)
        return groupName(*tracker.groupId);
    return std::nullopt;
}

} // namespace norvalle
