#pragma once

#include "core/merge/HeldCopy.hpp"
#include "core/merge/TombstoneRule.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle::Merge {

// A position in one sorted map of a collection, walked in key order alongside the
// maps of the other states.
template <class Map> struct MapCursor {
    typename Map::const_iterator at;
    typename Map::const_iterator end;

    explicit MapCursor(const Map& map) : at(map.begin()), end(map.end()) {}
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
template <class T>
StampedMap<T> mergeCollection(std::string_view name,
                              const std::vector<const StampedMap<T>*>& typedMaps,
                              const std::vector<const GlobalState*>& states,
                              TombstoneMap& tombstones, OpaqueCollections& opaque) {
    using OpaqueMap = std::map<std::string, OpaqueRecord>;
    std::vector<MapCursor<StampedMap<T>>> typedCursors;
    std::vector<MapCursor<OpaqueMap>> opaqueCursors;
    typedCursors.reserve(typedMaps.size());
    for (const StampedMap<T>* map : typedMaps) {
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
        // `id` points into a map node, which stays valid as the cursors move on.
        for (auto& cursor : typedCursors) {
            if (cursor.isAt(id)) {
                offer(Copy<T>::typed(cursor.at->second));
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
            merged.emplace_hint(merged.end(), id, winner->copy.typedRecord());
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
