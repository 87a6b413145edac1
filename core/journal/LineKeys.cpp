/*
 * Names the lines of a state by their keys, and counts them. Gathering is layered: typed and
 * opaque records give a set of keys, the tombstones' keys join it, and the sorted variant copies
 * that set into a vector and reorders it by collection rank, then by text.
 */
#include "core/journal/LineKeys.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// An unknown name gives the size of the list: with nine known collections at 0 to 8 it ranks 9,
// after them all. Unknown names tie there, and the caller then compares their text.
std::size_t collectionPosition(std::string_view collection) {
    const auto& names = GlobalState::collectionNames;
    return std::find(names.begin(), names.end(), collection) - names.begin();
}

// Only the first slash cuts, so "a/b/c" gives "a" and "b/c"; a key without a slash is all
// collection, with an empty identifier.
std::pair<std::string_view, std::string_view> cutAtFirstSlash(std::string_view key) {
    auto slash = key.find('/');
    if (slash == std::string_view::npos)
        return {key, {}};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

} // namespace

std::set<std::string> lineKeys(const GlobalState& state) {
    std::set<std::string> keys;
    forEachCollection(state, [&](std::string_view name, const auto& records) {
        for (const auto& [id, record] : records)
            keys.insert(recordLineKey(name, id));
    });
    for (const auto& [name, records] : state.opaque)
        for (const auto& [id, record] : records)
            keys.insert(recordLineKey(name, id));
    return keys;
}

std::set<std::string> everyLineKey(const GlobalState& state) {
    std::set<std::string> keys = lineKeys(state);
    for (const auto& [key, tombstone] : state.tombstones)
        keys.insert(tombstoneLineKey(key));
    return keys;
}

std::vector<std::string> sortedLineKeys(const GlobalState& state) {
    const std::set<std::string> keys = everyLineKey(state);
    std::vector<std::string> sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        auto [collectionA, idA] = cutAtFirstSlash(a);
        auto [collectionB, idB] = cutAtFirstSlash(b);
        auto positionA = collectionPosition(collectionA),
             positionB = collectionPosition(collectionB);
        if (positionA != positionB)
            return positionA < positionB;
        if (int order = text::canonicalCompare(collectionA, collectionB))
            return order < 0;
        return text::canonicalCompare(idA, idB) < 0;
    });
    return sorted;
}

std::size_t lineCount(const GlobalState& state) {
    // Adds up sizes without building keys, so the total can exceed the size of everyLineKey, where
    // a record and its tombstone may share one key.
    std::size_t count = state.tombstones.size();
    forEachCollection(state,
                      [&](std::string_view, const auto& records) { count += records.size(); });
    for (const auto& [name, records] : state.opaque)
        count += records.size();
    return count;
}

} // namespace norvalle
