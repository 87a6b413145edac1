/*
 * Holds the stored form of a contact together with the list that ties its fields to JSON member
 * names.
 */
#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/NotifyMode.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

namespace norvalle {

// A person that things can be kept for.
struct Contact {
    // The migration in Contacts.cpp fills this aggregate by position, so reordering the fields
    // changes what it stores.
    std::string id;
    std::string firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> location;
    // Absent: the general reminder setting applies.
    std::optional<NotificationPlanner::NotifyMode> notifyMode;

    bool operator==(const Contact& other) const;
};

// The strings are the names used in the JSON, independent of the C++ names; changing one breaks
// the match with records already written.
constexpr auto jsonMembersOf(std::type_identity<Contact>) {
    return std::tuple{
        jsonMember("id", &Contact::id),
        jsonMember("firstName", &Contact::firstName),
        jsonMember("lastName", &Contact::lastName),
        jsonMember("location", &Contact::location),
        jsonMember("notifyMode", &Contact::notifyMode),
    };
}

JSONValue toJSON(const Contact& contact);
Contact fromJSON(const JSONValue& json, std::type_identity<Contact>);

} // namespace norvalle

template <> struct std::hash<norvalle::Contact> {
    std::size_t operator()(const norvalle::Contact& contact) const;
};
