#pragma once

#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvalle {

// A language's rule of spaces that become no-break spaces: those before one of
// the `before` characters, or after one of the `after` characters.
struct NonBreakingSpaces {
    std::string before;
    std::string after;

    // Replaces each U+0020 whose next scalar is in `before`, or whose previous
    // scalar is in `after`, with U+00A0. Neighbours are those of the given text.
    std::string apply(std::string_view text) const;

    bool operator==(const NonBreakingSpaces&) const = default;
};

constexpr auto jsonMembersOf(std::type_identity<NonBreakingSpaces>) {
    return std::tuple{
        jsonMember("before", &NonBreakingSpaces::before),
        jsonMember("after", &NonBreakingSpaces::after),
    };
}

NonBreakingSpaces fromJSON(const JSONValue& json, std::type_identity<NonBreakingSpaces>);

} // namespace norvalle
