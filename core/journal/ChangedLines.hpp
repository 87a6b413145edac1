#pragma once

#include "core/records/GlobalState.hpp"

#include <string_view>
#include <type_traits>

namespace norvalle {

// The lines of `newer` that `older` lacks or holds unequal (records by their type's
// equality with stamps and unknown members, opaque records, tombstones, each on its
// own). No merge: a copy with an older stamp still counts as changed.
GlobalState changedLines(const GlobalState& newer, const GlobalState& older);

// Whether `account` has a line key (record, opaque record or tombstone as stored) that
// `state` lacks.
bool lacksSomeLine(const GlobalState& state, const GlobalState& account);

// Makes the line under the line key `key` of `target` (record, opaque record and
// tombstone, as lineKeyNames reads the key) the same as in `source`, removing what the
// source lacks. A key that names nothing changes nothing.
void copyLine(GlobalState& target, std::string_view key, const GlobalState& source);

// The record map of `state` that has the type Map (each collection has its own type).
template <class Map, class State> auto& collectionLike(State& state) {
    using Target = std::conditional_t<std::is_const_v<State>, const Map, Map>;
    Target* found = nullptr;
    forEachCollection(state, [&](std::string_view, auto& map) {
        if constexpr (std::is_same_v<std::decay_t<decltype(map)>, Map>)
            found = &map;
    });
    return *found;
}

// Calls visit(entry) for every entry of `newer` whose key `older` lacks or holds with
// another value. Both maps are sorted by the same key, so one pass over both suffices.
template <class Map, class Visit>
void forEachChangedEntry(const Map& newer, const Map& older, Visit&& visit) {
    auto old = older.begin();
    for (const auto& entry : newer) {
        while (old != older.end() && old->first < entry.first)
            ++old;
        if (old == older.end() || old->first != entry.first || !(old->second == entry.second))
            visit(entry);
    }
}

// Calls visit(key) for every key of `older` that `newer` lacks.
template <class MapA, class MapB, class Visit>
void forEachMissingKey(const MapA& older, const MapB& newer, Visit&& visit) {
    auto current = newer.begin();
    for (const auto& entry : older) {
        while (current != newer.end() && current->first < entry.first)
            ++current;
        if (current == newer.end() || current->first != entry.first)
            visit(entry.first);
    }
}

} // namespace norvalle
