/*
 * Answers questions about the whole state: whether it holds records, and which reader profile its
 * settings describe.
 */
#include "core/records/GlobalState.hpp"

#include <algorithm>

namespace norvalle {

bool GlobalState::isEmpty() const {
    bool collectionsEmpty = true;
    // The visitor cannot stop the walk, so the result is accumulated over the collections.
    forEachCollection(*this, [&](std::string_view, const auto& map) {
        collectionsEmpty = collectionsEmpty && map.empty();
    });
    // A collection name left with no opaque records still counts as empty.
    bool opaqueEmpty = std::all_of(opaque.begin(), opaque.end(),
                                   [](const auto& entry) { return entry.second.empty(); });
    return collectionsEmpty && tombstones.empty() && opaqueEmpty;
}

ReaderProfile GlobalState::readerProfile() const {
    std::map<std::string, std::string> texts;
    for (const auto& [key, record] : settings) {
        texts.emplace(key, record.value);
    }
    return ReaderProfile::fromSettings(texts);
}

} // namespace norvalle
