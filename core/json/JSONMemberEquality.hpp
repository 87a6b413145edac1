#pragma once

// Equality and hashing of a record from its member table (JSONMember.hpp): texts
// under canonical equivalence, every other field by its own == and std::hash, a
// tag not at all.

#include "core/base/HashCombine.hpp"
#include "core/json/JSONMember.hpp"
#include "core/text/TextEquality.hpp"

#include <cstddef>
#include <type_traits>

namespace norvalle {

template <TabulatesJSONMembers T> bool sameMembers(const T& a, const T& b) {
    return jsonMemberTable::allEntries<T>([&](const auto& entry) {
        if constexpr (jsonMemberTable::isTag<std::decay_t<decltype(entry)>>) {
            return true;
        } else {
            return text::sameField(a.*entry.field, b.*entry.field);
        }
    });
}

// Folds the fields of value into a running hash, in table order.
template <TabulatesJSONMembers T> void hashMembers(std::size_t& seed, const T& value) {
    jsonMemberTable::forEachEntry<T>([&](const auto& entry) {
        if constexpr (!jsonMemberTable::isTag<std::decay_t<decltype(entry)>>) {
            hashCombine(seed, value.*entry.field);
        }
    });
}

template <TabulatesJSONMembers T> std::size_t membersHash(const T& value) {
    std::size_t seed = 0;
    hashMembers(seed, value);
    return seed;
}

} // namespace norvalle
