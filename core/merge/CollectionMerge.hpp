#pragma once

#include "core/merge/HeldCopy.hpp"
#include "core/merge/TombstoneRule.hpp"
#include "core/records/GlobalState.hpp"

#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvalle::Merge {

// A position in one sorted map of a collection, walked in key order alongside the
// maps of the other states. A cursor over a map the merge owns (Map not const) can
// take records out of it.
template <class Map> struct MapCursor {
    using Iterator = decltype(std::declval<Map&>().begin());

    Map* map;
    Iterator at;
    Iterator end;

    explicit MapCursor(Map& map) : map(&map), at(map.begin()), end(map.end()) {}
    bool isAt(std::string_view id) const { return at != end && at->first == id; }
};

// The least key under any of the cursors; false when every cursor is at its end.
template <class... Cursors>
bool leastKey(std::string_view& least, const std::vector<Cursors>&... cursorLists) {
    bool found = false;
    auto consider = [&](const auto& cursors) {
        for (const auto& cursor : cursors) {
            if (cursor.at != cursor.end && (!found || std::string_view(cursor.at->first) < least)) {
                least = cursor.at->first;
                found = true;
            }
        }
    };
    (consider(cursorLists), ...);
    return found;
}

// Merges one collection over several states: for every record id the greatest copy
// among the decoded records of `typedMaps` (one per state, in state order) and then
// the undecoded records that `states` keep under `name`; on equal copies the first
// met stays. A winner that is not strictly newer than its tombstone in `tombstones`
// is dropped; one that is newer removes the tombstone. Returns the surviving decoded
// records; undecoded survivors go into `opaque` under `name`. A collection this
// version does not know is merged with no typed maps.
//
// All maps are sorted by id, so they are walked side by side, one id at a time, and
// the survivors come out in the order of the result maps.
//
// When the typed maps are not const the merge owns them: a typed survivor's node is
// taken out of its map and put into the result whole, id and record, without a copy.
template <class T, class TypedMap>
requires std::same_as<std::remove_const_t<TypedMap>, StampedMap<T>> StampedMap<T>
mergeCollection(std::string_view name, const std::vector<TypedMap*>& typedMaps,
                const std::vector<const GlobalState*>& states, TombstoneMap& tombstones,
                OpaqueCollections& opaque) {
    using OpaqueMap = std::map<std::string, OpaqueRecord>;
    constexpr bool owned = !std::is_const_v<TypedMap>;
    std::vector<MapCursor<TypedMap>> typedCursors;
    std::vector<MapCursor<const OpaqueMap>> opaqueCursors;
    // The typed copies offered for the current id, where they lie.
    std::vector<std::pair<std::size_t, typename MapCursor<TypedMap>::Iterator>> offered;
    typedCursors.reserve(typedMaps.size());
    for (TypedMap* map : typedMaps) {
        typedCursors.emplace_back(*map);
    }
    for (const GlobalState* state : states) {
        auto found = state->opaque.find(std::string(name));
        if (found != state->opaque.end()) {
            opaqueCursors.emplace_back(found->second);
        }
    }

    StampedMap<T> merged;
    OpaqueMap* opaqueSurvivors = nullptr;
    std::string key = std::string(name) + "/";
    const std::size_t prefixLength = key.size();
    std::string_view id;
    while (leastKey(id, typedCursors, opaqueCursors)) {
        std::optional<HeldCopy<T>> winner;
        auto offer = [&winner](Copy<T> copy) {
            winner ? winner->offer(copy) : void(winner.emplace(copy));
        };
        // `id` points into a map node, which stays valid as the cursors move on and
        // as the node moves from its map into the result.
        offered.clear();
        for (std::size_t index = 0; index < typedCursors.size(); ++index) {
            auto& cursor = typedCursors[index];
            if (cursor.isAt(id)) {
                offer(Copy<T>::typed(cursor.at->second));
                offered.emplace_back(index, cursor.at);
                ++cursor.at;
            }
        }
        for (auto& cursor : opaqueCursors) {
            if (cursor.isAt(id)) {
                offer(Copy<T>::opaque(cursor.at->second));
                ++cursor.at;
            }
        }
        key.resize(prefixLength);
        key.append(id);
        if (!survivesTombstone(tombstones, key, winner->copy.stamp())) {
            continue;
        }
        if (winner->copy.isTyped()) {
            if constexpr (owned) {
                for (const auto& [index, at] : offered) {
                    if (&at->second == &winner->copy.typedRecord()) {
                        merged.insert(merged.end(), typedCursors[index].map->extract(at));
                        break;
                    }
                }
            } else {
                merged.emplace_hint(merged.end(), id, winner->copy.typedRecord());
            }
        } else {
            if (opaqueSurvivors == nullptr) {
                opaqueSurvivors = &opaque[std::string(name)];
            }
            opaqueSurvivors->insert_or_assign(opaqueSurvivors->end(), std::string(id),
                                              winner->copy.opaqueRecord());
        }
    }
    return merged;
}

} // namespace norvalle::Merge
