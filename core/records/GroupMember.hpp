#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// The membership of one person in one group.
struct GroupMember {
    std::string groupId;
    std::string contactId;

    // The state key of a membership: group id, ".", contact id.
    static std::string key(std::string_view groupId, std::string_view contactId);

    bool operator==(const GroupMember& other) const;
};

constexpr auto jsonMembersOf(std::type_identity<GroupMember>) {
    return std::tuple{
        jsonMember("groupId", &GroupMember::groupId),
        jsonMember("contactId", &GroupMember::contactId),
    };
}

JSONValue toJSON(const GroupMember& member);
GroupMember fromJSON(const JSONValue& json, std::type_identity<GroupMember>);

} // namespace norvalle

template <> struct std::hash<norvalle::GroupMember> {
    std::size_t operator()(const norvalle::GroupMember& member) const;
};
