#include "core/journal/SettledState.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"
#include "core/records/Contacts.hpp"

#include <unordered_set>

namespace norvalle {
namespace {

// Whether `state` holds a record, decoded or not, under the collection and id that the
// ordinary key names (cut at its first "/").
bool holdsRecord(const GlobalState& state, std::string_view key) {
    const std::size_t slash = key.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view collection = key.substr(0, slash);
    const std::string id(key.substr(slash + 1));
    bool held = false;
    forEachCollection(state, [&](std::string_view name, const auto& records) {
        held = held || (name == collection && records.contains(id));
    });
    if (const auto opaque = state.opaque.find(std::string(collection));
        opaque != state.opaque.end()) {
        held = held || opaque->second.contains(id);
    }
    return held;
}

// The checks of isSettled that each look at one line.
bool linesSettled(const GlobalState& own) {
    if (Contacts::needsMigration(own)) {
        return false;
    }
    for (const auto& [name, records] : own.opaque) {
        if (records.empty() || !isOrdinaryCollectionName(name)) {
            return false;
        }
        for (const auto& entry : records) {
            // Named, not bound: clang 14 refuses a structured binding captured by a lambda.
            const std::string_view collection = name;
            const std::string& id = entry.first;
            bool decodedToo = false;
            forEachCollection(own, [&](std::string_view known, const auto& typed) {
                decodedToo = decodedToo || (known == collection && typed.contains(id));
            });
            if (decodedToo) {
                return false;
            }
        }
    }
    for (const auto& [key, tombstone] : own.tombstones) {
        if (holdsRecord(own, key)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isSettled(const GlobalState& own) {
    if (!linesSettled(own)) {
        return false;
    }
    std::unordered_set<std::string_view> openThings;
    for (const auto& [id, record] : own.occurrences) {
        if (record.value.occurrence.isOpen() && !openThings.insert(record.value.trackerId).second) {
            return false;
        }
    }
    return true;
}

bool staysSettled(const GlobalState& edited, const std::set<std::string>& changed,
                  const OpenOccurrenceCount& openOccurrences) {
    // The edited lines alone, but an undecoded collection the edit emptied drops out of
    // them: that is read from the state.
    if (!linesSettled(restricted(edited, changed))) {
        return false;
    }
    for (const std::string& key : changed) {
        const LineKeyNames names = lineKeyNames(key);
        if (!names.record) {
            continue;
        }
        const auto& [collection, id] = *names.record;
        if (const auto opaque = edited.opaque.find(std::string(collection));
            opaque != edited.opaque.end() && opaque->second.empty()) {
            return false;
        }
        if (collection != "occurrences") {
            continue;
        }
        const auto occurrence = edited.occurrences.find(std::string(id));
        if (occurrence != edited.occurrences.end() &&
            occurrence->second.value.occurrence.isOpen() &&
            openOccurrences(occurrence->second.value.trackerId) > 1) {
            return false;
        }
    }
    return true;
}

} // namespace norvalle
