/*
 * Treats states as sets of lines: it finds the lines one state has and another lacks or holds
 * differently, and copies single lines between states. The comparisons take typed collections,
 * opaque records and tombstones in turn, using the header's one-pass walks over sorted maps.
 * Copying splits a key with lineKeyNames and then handles the record and the tombstone it names
 * independently.
 */
#include "core/journal/ChangedLines.hpp"

#include "core/journal/LineKeys.hpp"

namespace norvalle {

namespace {

// Whether `state` holds `key` as one of its line keys (a record's line key or a
// tombstone's key as stored).
bool holdsKey(const GlobalState& state, const std::string& key) {
    if (state.tombstones.contains(key)) {
        return true;
    }
    const LineKeyNames names = lineKeyNames(key);
    // The key must come out the same when rebuilt from its parts. Otherwise a text that merely
    // reads as some record's name would count as held, although that record's line has a different
    // key.
    if (!names.record || recordLineKey(names.record->first, names.record->second) != key) {
        return false;
    }
    // Named, not bound: clang 14 refuses a structured binding captured by a lambda.
    const auto& collection = names.record->first;
    const auto& id = names.record->second;
    bool held = false;
    forEachCollection(state, [&](std::string_view name, const auto& records) {
        held = held || (name == collection && records.contains(std::string(id)));
    });
    if (const auto opaque = state.opaque.find(collection); opaque != state.opaque.end()) {
        held = held || opaque->second.contains(std::string(id));
    }
    return held;
}

} // namespace

// Whether `account` has a line key (record, opaque record or tombstone as stored) that
// `state` lacks. The maps of both are walked side by side; only the keys missing from
// the same map of the state are looked for among the state's other lines.
bool lacksSomeLine(const GlobalState& state, const GlobalState& account) {
    bool lacks = false;
    forEachCollection(account, [&](std::string_view name, const auto& records) {
        if (lacks) {
            return;
        }
        const auto& own = collectionLike<std::decay_t<decltype(records)>>(state);
        forEachMissingKey(records, own, [&](const std::string& id) {
            // Missing from the same map does not yet mean lacking: a record that is typed in the
            // account may be opaque in the state, or have a tombstone there under the same key.
            lacks = lacks || !holdsKey(state, recordLineKey(name, id));
        });
    });
    static const std::map<std::string, OpaqueRecord> none;
    for (const auto& entry : account.opaque) {
        const std::string& name = entry.first;
        const auto& records = entry.second;
        const auto own = state.opaque.find(name);
        forEachMissingKey(records, own == state.opaque.end() ? none : own->second,
                          [&](const std::string& id) {
                              lacks = lacks || !holdsKey(state, recordLineKey(name, id));
                          });
    }
    // The state has no tombstone under the keys visited here, so holdsKey can only succeed by
    // finding a typed or opaque record with that line key.
    forEachMissingKey(account.tombstones, state.tombstones,
                      [&](const std::string& key) { lacks = lacks || !holdsKey(state, key); });
    return lacks;
}

GlobalState changedLines(const GlobalState& newer, const GlobalState& older) {
    GlobalState result;
    // Walking the empty result gives each collection's type, which selects the matching maps in
    // both states. Entries found only in the older state are not visited, so removals do not
    // appear in the result.
    forEachCollection(result, [&](std::string_view, auto& records) {
        using Map = std::decay_t<decltype(records)>;
        // Entries arrive in ascending key order, so the end is the right insertion hint.
        forEachChangedEntry(collectionLike<Map>(newer), collectionLike<Map>(older),
                            [&](const auto& entry) { records.insert(records.end(), entry); });
    });
    forEachChangedEntry(newer.tombstones, older.tombstones, [&](const auto& entry) {
        result.tombstones.insert(result.tombstones.end(), entry);
    });
    static const std::map<std::string, OpaqueRecord> none;
    for (const auto& collection : newer.opaque) {
        const std::string& name = collection.first;
        const auto& records = collection.second;
        auto found = older.opaque.find(name);
        const auto& olderRecords = found == older.opaque.end() ? none : found->second;
        // The result's opaque collection is created inside the callback, so one without changes
        // leaves no empty entry behind.
        forEachChangedEntry(records, olderRecords,
                            [&](const auto& entry) { result.opaque[name].insert(entry); });
    }
    return result;
}

namespace {

void copyRecord(GlobalState& target, const std::string& collection, const std::string& id,
                const GlobalState& source) {
    // Both the typed and the opaque form are brought in line with the source, even if it has only
    // one of them. A record that was opaque in the target and is typed in the source would
    // otherwise end up in both.
    forEachCollection(target, [&](std::string_view name, auto& records) {
        if (name != collection)
            return;
        const auto& from = collectionLike<std::decay_t<decltype(records)>>(source);
        if (auto found = from.find(id); found != from.end())
            records.insert_or_assign(id, found->second);
        else
            records.erase(id);
    });

    const OpaqueRecord* opaque = nullptr;
    if (auto from = source.opaque.find(collection); from != source.opaque.end())
        if (auto record = from->second.find(id); record != from->second.end())
            opaque = &record->second;
    if (auto into = target.opaque.find(collection); into != target.opaque.end()) {
        if (opaque)
            into->second.insert_or_assign(id, *opaque);
        else
            into->second.erase(id);
        // An opaque collection that has lost its last record is removed as a whole, so copying a
        // line away does not leave an empty collection that would make the state differ from one
        // without it.
        if (into->second.empty())
            target.opaque.erase(into);
    } else if (opaque) {
        target.opaque[collection].emplace(id, *opaque);
    }
}

void copyTombstone(GlobalState& target, const std::string& key, const GlobalState& source) {
    if (auto tombstone = source.tombstones.find(key); tombstone != source.tombstones.end())
        target.tombstones.insert_or_assign(key, tombstone->second);
    else
        target.tombstones.erase(key);
}

} // namespace

// Copying also deletes: a form that the source lacks is erased from the target. With an empty
// target, as in restricted, the erasing has no effect and only what the source holds is added.
void copyLine(GlobalState& target, std::string_view key, const GlobalState& source) {
    const auto names = lineKeyNames(key);
    if (names.record)
        copyRecord(target, names.record->first, std::string(names.record->second), source);
    if (names.tombstone)
        copyTombstone(target, std::string(*names.tombstone), source);
}

} // namespace norvalle
