#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/NotifyMode.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// A person that things can be kept for.
struct Contact {
    std::string id;
    std::string firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> location;
    // Absent: the general reminder setting applies.
    std::optional<NotificationPlanner::NotifyMode> notifyMode;

    bool operator==(const Contact& other) const;
};

template <class Visit> void forEachJSONMember(const Contact& contact, Visit&& visit) {
    visit("id", contact.id);
    visit("firstName", contact.firstName);
    visit("lastName", contact.lastName);
    visit("location", contact.location);
    visit("notifyMode", contact.notifyMode);
}

JSONValue toJSON(const Contact& contact);
Contact fromJSON(const JSONValue& json, std::type_identity<Contact>);

} // namespace norvalle

template <> struct std::hash<norvalle::Contact> {
    std::size_t operator()(const norvalle::Contact& contact) const;
};
