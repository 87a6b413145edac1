#pragma once

#include "app/services/NotificationWording.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/records/Contact.hpp"
#include "core/records/ContactGroup.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// The names under which people and groups are shown in notifications, on cards and
// in lists, read from the contacts and groups of the state.
class PersonNames {
public:
    // `contacts` in their display order; `groups` as stored; `deletedGroupIds` the ids
    // of the groups the state holds a tombstone of, which alone hides a built-in group.
    PersonNames(std::vector<Contact> contacts, const std::vector<ContactGroup>& groups,
                const std::set<std::string>& deletedGroupIds, NotificationWording wording);

    // The title of the notifications of a profile: a contact's first name, or its
    // display name when it has none, or a group's name; none for the user's own.
    std::optional<std::string> notificationTitle(const std::optional<std::string>& profileId) const;
    // The short name of whom a thing is for: its contact's, else its group's title.
    std::optional<std::string> personName(const Tracker& tracker) const;
    // The full name of whom a thing is for: the contact's display name, else the group's.
    std::optional<std::string> forWhomName(const Tracker& tracker) const;

private:
    const Contact* contact(const std::string& id) const;
    std::optional<std::string> groupName(const std::string& id) const;

    std::vector<Contact> contacts_;
    // The groups that exist: the built-in ones unless deleted, and the stored ones.
    std::vector<ContactGroup> groups_;
    NotificationWording wording_;
};

} // namespace norvalle
