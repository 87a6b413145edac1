#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// A group of people, such as the family.
struct ContactGroup {
    std::string id;
    std::optional<std::string> name;
    std::int64_t sortOrder = 0;

    // The two groups that exist without being stored.
    static constexpr std::string_view familyId = "family";
    static constexpr std::string_view workId = "work";
    static constexpr std::array<std::string_view, 2> builtInIds{familyId, workId};

    // The translation key of the name of a group that has none of its own: "group.work"
    // for the work group, "group.family" for every other identifier.
    static constexpr std::string_view builtInNameKey(std::string_view groupId) {
        return groupId == workId ? "group.work" : "group.family";
    }

    bool operator==(const ContactGroup& other) const;
};

// A missing or null "sortOrder" reads as 0.
constexpr auto jsonMembersOf(std::type_identity<ContactGroup>) {
    return std::tuple{
        jsonMember("id", &ContactGroup::id),
        jsonMember("name", &ContactGroup::name),
        jsonMemberOr("sortOrder", &ContactGroup::sortOrder, std::int64_t{0}),
    };
}

JSONValue toJSON(const ContactGroup& group);
ContactGroup fromJSON(const JSONValue& json, std::type_identity<ContactGroup>);

} // namespace norvalle

template <> struct std::hash<norvalle::ContactGroup> {
    std::size_t operator()(const norvalle::ContactGroup& group) const;
};
