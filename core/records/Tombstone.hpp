#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// The mark of a deleted record.
struct Tombstone {
    std::string deletedAt;
    std::string deletedBy;

    // The key of a deleted record in the state's tombstones: collection, "/", id.
    // Nothing is escaped.
    static std::string key(std::string_view collection, std::string_view id);

    bool operator==(const Tombstone&) const = default;
};

constexpr auto jsonMembersOf(std::type_identity<Tombstone>) {
    return std::tuple{
        jsonMember("deletedAt", &Tombstone::deletedAt),
        jsonMember("deletedBy", &Tombstone::deletedBy),
    };
}

Tombstone fromJSON(const JSONValue& json, std::type_identity<Tombstone>);
JSONValue toJSON(const Tombstone& tombstone);

} // namespace norvalle
