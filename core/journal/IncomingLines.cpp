#include "core/journal/IncomingLines.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/LineKey.hpp"
#include "core/journal/SettledState.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace norvalle {
namespace {

// A tombstone key whose collection part is an ordinary name: the merge and the line
// keys then cut it alike.
bool isOrdinaryTombstoneKey(const std::string& key) {
    const std::size_t slash = key.find('/');
    return slash != std::string::npos &&
           isOrdinaryCollectionName(std::string_view(key).substr(0, slash));
}

// The keys the incoming state names, and the open occurrences of `own` that belong to
// the things of its open occurrences (one of them may close the others); none when a
// name or key is not ordinary.
std::optional<std::set<std::string>> scopeOf(const GlobalState& own, const GlobalState& incoming) {
    std::set<std::string> scope;
    forEachCollection(incoming, [&](std::string_view name, const auto& records) {
        for (const auto& [id, record] : records) {
            scope.insert(recordLineKey(name, id));
        }
    });
    for (const auto& [name, records] : incoming.opaque) {
        if (!isOrdinaryCollectionName(name)) {
            return std::nullopt;
        }
        for (const auto& [id, record] : records) {
            scope.insert(recordLineKey(name, id));
        }
    }
    for (const auto& [key, tombstone] : incoming.tombstones) {
        if (!isOrdinaryTombstoneKey(key)) {
            return std::nullopt;
        }
        scope.insert(key);
    }
    std::unordered_set<std::string_view> things;
    for (const auto& [id, record] : incoming.occurrences) {
        if (record.value.occurrence.isOpen()) {
            things.insert(record.value.trackerId);
        }
    }
    if (!things.empty()) {
        for (const auto& [id, record] : own.occurrences) {
            if (record.value.occurrence.isOpen() && things.contains(record.value.trackerId)) {
                scope.insert(recordLineKey("occurrences", id));
            }
        }
    }
    return scope;
}

bool bringsOtherMembers(const GlobalState& own, const GlobalState& incoming) {
    for (const auto& [name, value] : incoming.otherMembers) {
        if (!own.otherMembers.contains(name)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<IncomingLines> incomingLines(const GlobalState& own, const GlobalState& incoming) {
    return incomingLines(own, incoming, isSettled(own));
}

std::optional<IncomingLines> incomingLines(const GlobalState& own, const GlobalState& incoming,
                                           bool ownSettled) {
    if (!ownSettled || Contacts::needsMigration(incoming) || bringsOtherMembers(own, incoming)) {
        return std::nullopt;
    }
    const std::optional<std::set<std::string>> scope = scopeOf(own, incoming);
    if (!scope) {
        return std::nullopt;
    }
    // Within the scope the own lines are all the incoming merge reads, and outside it
    // the merge changes nothing.
    GlobalState before = restricted(own, *scope);
    const GlobalState merged = Merge::merge(incoming, before);
    BookLine::KeyChanges changes = BookLine::keyChanges(before, merged);
    IncomingLines result;
    result.keys = std::move(changes.changed);
    result.keys.merge(changes.removed);
    result.lines = restricted(merged, result.keys);
    return result;
}

} // namespace norvalle
