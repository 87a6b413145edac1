#pragma once

// Where the members of a read object fall in a record's member table
// (JSONMember.hpp), found in one walk of the object: the table's keys are sorted
// once at compile time and met in step with the object's sorted keys, so that no
// member is looked up by key. Keys match under canonical equivalence, as
// JSONObject::find matches them.

#include "core/json/JSONMember.hpp"
#include "core/json/JSONObject.hpp"
#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace norvalle::jsonMemberTable {

template <TabulatesJSONMembers T>
inline constexpr std::size_t size = std::tuple_size_v<std::decay_t<decltype(of<T>)>>;

struct SlotKey {
    std::string_view key;
    std::size_t position;
};

// T's keys in byte order, each with its position in the table.
template <TabulatesJSONMembers T>
inline constexpr auto sortedKeys = [] {
    std::array<SlotKey, size<T>> keys{};
    std::size_t position = 0;
    forEachEntry<T>([&](const auto& entry) {
        keys[position] = {entry.key, position};
        ++position;
    });
    std::sort(keys.begin(), keys.end(),
              [](const SlotKey& a, const SlotKey& b) { return a.key < b.key; });
    return keys;
}();

template <TabulatesJSONMembers T> constexpr bool hasUniqueKeys() {
    const auto& keys = sortedKeys<T>;
    return std::adjacent_find(keys.begin(), keys.end(), [](const SlotKey& a, const SlotKey& b) {
               return a.key == b.key;
           }) == keys.end();
}

// Calls each(entry) with the entry at `position` of T's table.
template <TabulatesJSONMembers T, class Each> void visitEntryAt(std::size_t position, Each&& each) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((position == I ? (each(std::get<I>(of<T>)), true) : false) || ...);
    }
    (std::make_index_sequence<size<T>>{});
}

// Byte order of two keys, told by their first bytes where those differ, as they
// mostly do.
inline int compareKeys(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a.front() != b.front()) {
        return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front()) ? -1
                                                                                             : 1;
    }
    return a.compare(b);
}

// Calls listed(position, member) for each member of object whose key is in T's
// table and unlisted(member) for the others, in the object's order.
template <TabulatesJSONMembers T, class Listed, class Unlisted>
void forEachMemberSlot(const JSONObject& object, Listed&& listed, Unlisted&& unlisted) {
    static_assert(hasUniqueKeys<T>(), "a member table names each key once");
    constexpr const auto& keys = sortedKeys<T>;
    // The object's ASCII keys come in byte order among all its keys (UTF-16 order
    // agrees with byte order wherever one side is ASCII), so one pass over the
    // sorted table meets them all.
    std::size_t next = 0;
    for (const JSONObject::Member& member : object) {
        const std::string& key = member.first;
        int order = 1;
        while (next < keys.size() && (order = compareKeys(keys[next].key, key)) < 0) {
            ++next;
        }
        if (next < keys.size() && order == 0) {
            listed(keys[next].position, member);
            ++next;
            continue;
        }
        if (!text::isAscii(key)) {
            // Table keys are ASCII and so their own composed forms.
            const std::string composed = text::composed(key);
            const auto* match = std::find_if(keys.begin(), keys.end(),
                                             [&](const SlotKey& k) { return k.key == composed; });
            if (match != keys.end()) {
                listed(match->position, member);
                continue;
            }
        }
        unlisted(member);
    }
}

// The member of object at each position of T's table, or nullptr where it holds
// none.
template <TabulatesJSONMembers T>
std::array<const JSONValue*, size<T>> memberSlots(const JSONObject& object) {
    std::array<const JSONValue*, size<T>> found{};
    forEachMemberSlot<T>(
        object,
        [&](std::size_t position, const JSONObject::Member& member) {
            found[position] = &member.second;
        },
        [](const JSONObject::Member&) {});
    return found;
}

} // namespace norvalle::jsonMemberTable
