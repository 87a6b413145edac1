#include "core/journal/MergedLines.hpp"

#include "core/journal/LineKey.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <string_view>

namespace norvalle {
namespace {

constexpr std::string_view occurrencePrefix = "occurrences/";
// Below this many keys, comparing the noted lines is cheap whatever the state's size.
constexpr std::size_t fewLines = 1024;

// The line keys of every line `incoming` names, which are all the lines an incoming
// merge reads and writes besides the removals of second open occurrences; none when a
// name or tombstone key is of a form whose line key another cut of the key may differ
// from.
std::optional<std::set<std::string>> namedKeys(const GlobalState& incoming) {
    std::set<std::string> keys = lineKeys(incoming);
    for (const auto& [name, records] : incoming.opaque) {
        if (!isOrdinaryCollectionName(name))
            return std::nullopt;
    }
    for (const auto& [key, tombstone] : incoming.tombstones) {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos ||
            !isOrdinaryCollectionName(std::string_view(key).substr(0, slash)))
            return std::nullopt;
        keys.insert(tombstoneLineKey(key));
    }
    return keys;
}

// How many of the occurrences under `keys` the state holds.
std::size_t heldOccurrences(const GlobalState& state, const std::set<std::string>& keys) {
    std::size_t held = 0;
    for (auto key = keys.lower_bound(std::string(occurrencePrefix));
         key != keys.end() && key->starts_with(occurrencePrefix); ++key) {
        held += state.occurrences.contains(key->substr(occurrencePrefix.size())) ? 1 : 0;
    }
    return held;
}

} // namespace

void MergedLines::merge(const GlobalState& incoming, GlobalState& state) {
    if (!holdsLegacyNames_)
        holdsLegacyNames_ = Contacts::needsMigration(state);
    std::optional<std::set<std::string>> named;
    if (keys_ && !*holdsLegacyNames_ && !Contacts::needsMigration(incoming))
        named = namedKeys(incoming);
    // The merge removes an open occurrence it does not name only when it is a second
    // open occurrence of a thing: the occurrences it does not name then number fewer.
    const std::size_t unnamedBefore =
        named ? state.occurrences.size() - heldOccurrences(state, *named) : 0;
    state = Merge::merge(incoming, std::move(state), *holdsLegacyNames_);
    holdsLegacyNames_ = false;
    if (!named || state.occurrences.size() - heldOccurrences(state, *named) != unnamedBefore) {
        keys_.reset();
        return;
    }
    keys_->merge(*named);
    // Restricting both states to most of their lines costs more than comparing them
    // whole, as for a first sync's batches.
    if (keys_->size() > fewLines && keys_->size() * 2 > lineCount(state))
        keys_.reset();
}

void MergedLines::changedWhole() {
    keys_.reset();
    holdsLegacyNames_.reset();
}

} // namespace norvalle
