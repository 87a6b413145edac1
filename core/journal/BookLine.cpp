/*
 * Turns a state into canonical JSON lines under string keys, rebuilds a state from such lines, and
 * tells which keys differ between two states. The full comparison walks the maps of both states
 * side by side, while the keyed one looks up just the keys it is given. Lines for chosen keys come
 * from cutting the state down with restricted and then encoding the small state the same way as a
 * whole one.
 */
#include "core/journal/BookLine.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/LineReader.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Whether the state holds anything under a line key, without building any text.
bool holdsLine(const GlobalState& state, std::string_view key) {
    const auto names = lineKeyNames(key);
    bool found = names.tombstone && state.tombstones.contains(std::string(*names.tombstone));
    if (!names.record)
        return found;
    const std::string& collection = names.record->first;
    const std::string id(names.record->second);
    // The walk has no early exit, so found is carried along with || and a later collection cannot
    // reset an earlier hit.
    forEachCollection(state, [&](std::string_view name, const auto& records) {
        found = found || (name == collection && records.contains(id));
    });
    if (auto opaque = state.opaque.find(collection); opaque != state.opaque.end())
        found = found || opaque->second.contains(id);
    return found;
}

// Times are compared as text, and equal times are decided by comparing updatedBy with deletedBy. A
// full tie, or a stamp that is missing or not a string, gives false, which lets the tombstone win
// in linesOf.
bool isStrictlyLater(const JSONValue& record, const JSONValue& tombstone) {
    auto updatedAt = record.find("updatedAt"), updatedBy = record.find("updatedBy");
    auto deletedAt = tombstone.find("deletedAt"), deletedBy = tombstone.find("deletedBy");
    if (!updatedAt || !updatedBy || !updatedAt->isString() || !updatedBy->isString() ||
        !deletedAt || !deletedBy || !deletedAt->isString() || !deletedBy->isString())
        return false;
    if (updatedAt->asString() != deletedAt->asString())
        return updatedAt->asString() > deletedAt->asString();
    return updatedBy->asString() > deletedBy->asString();
}

std::optional<std::string> occurrenceTracker(std::string_view collection, const JSONValue& record) {
    if (collection != "occurrences")
        return std::nullopt;
    auto value = record.find("value");
    auto tracker = value ? value->find("trackerId") : nullptr;
    if (!tracker || !tracker->isString())
        return std::nullopt;
    return tracker->asString();
}

BookLineMap linesOf(const GlobalState& state) {
    BookLineMap lines;
    auto json = toJSON(state);
    if (!json.isObject())
        return lines;
    // Tombstones go in first, so that a record which wins over its tombstone can overwrite the
    // line under the shared key below.
    const JSONValue* tombstones = json.find("tombstones");
    if (tombstones && tombstones->isObject())
        for (const auto& [key, tombstone] : tombstones->asObject())
            lines.insert_or_assign(tombstoneLineKey(key),
                                   BookLine{tombstone.canonicalText(), std::nullopt});
    for (const auto& [collection, records] : json.asObject()) {
        if (collection == "tombstones" || !records.isObject())
            continue;
        for (const auto& [id, record] : records.asObject()) {
            auto key = recordLineKey(collection, id);
            // Only a tombstone written under the record's own line key shares its line.
            if (tombstones && isOrdinaryCollectionName(collection)) {
                // Skipping the record leaves the tombstone's line, inserted above, in place. For
                // example, a record updated at the very time of the deletion is kept only if its
                // updatedBy sorts after deletedBy.
                auto tombstone = tombstones->find(key);
                if (tombstone && !isStrictlyLater(record, *tombstone))
                    continue;
            }
            lines.insert_or_assign(
                key, BookLine{record.canonicalText(), occurrenceTracker(collection, record)});
        }
    }
    return lines;
}

template <class Map>
const typename Map::mapped_type* entryOf(const Map& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

const OpaqueRecord* opaqueOf(const GlobalState& state, std::string_view collection,
                             const std::string& id) {
    auto records = state.opaque.find(std::string(collection));
    return records == state.opaque.end() ? nullptr : entryOf(records->second, id);
}

// How one key differs between the written and the current state.
struct KeyComparison {
    bool heldBefore = false, heldNow = false, changed = false;

    // Called once for each form a key can take, adding to the flags. A value that is gone now does
    // not count as changed; it shows up only as held before and not held now.
    template <class Value> void note(const Value* before, const Value* now) {
        heldBefore = heldBefore || before;
        heldNow = heldNow || now;
        changed = changed || (now && (!before || !(*before == *now)));
    }
};

// Folds the tombstone, typed record and opaque record under one key into a single verdict. If a
// record gave way to a tombstone under the same key, the tombstone is new, so the key counts as
// changed and not as removed.
KeyComparison compareKey(const GlobalState& written, const GlobalState& current,
                         const std::string& key) {
    KeyComparison comparison;
    const auto names = lineKeyNames(key);
    if (names.tombstone) {
        const std::string tombstoneKey(*names.tombstone);
        comparison.note(entryOf(written.tombstones, tombstoneKey),
                        entryOf(current.tombstones, tombstoneKey));
    }
    if (!names.record)
        return comparison;
    const auto& collection = names.record->first;
    const std::string id(names.record->second);
    // The walk over the current state supplies the map type, with which collectionLike finds the
    // matching collection in the written state.
    forEachCollection(current, [&](std::string_view name, const auto& records) {
        using Map = std::decay_t<decltype(records)>;
        if (name == collection)
            comparison.note(entryOf(collectionLike<Map>(written), id), entryOf(records, id));
    });
    comparison.note(opaqueOf(written, collection, id), opaqueOf(current, collection, id));
    return comparison;
}

} // namespace

// Looks at the text without parsing it, so it depends on the canonical form: a space after the
// opening brace would already make the answer false.
bool BookLine::isTombstone(std::string_view text) {
    return text.starts_with(R"({"deletedAt":)") && text.find(R"("updatedAt":)") == text.npos;
}

BookLine::KeyChanges BookLine::keyChanges(const GlobalState& written, const GlobalState& current) {
    KeyChanges result;
    // The newer state comes first here, the reverse of this method's own parameter order. Swapping
    // them would report the old lines as the ones to write.
    auto changed = changedLines(current, written);
    result.changed = lineKeys(changed);
    for (const auto& [key, tombstone] : changed.tombstones)
        result.changed.insert(tombstoneLineKey(key));

    // A key the written state holds is removed unless the current state holds it in
    // any form (typed, opaque or tombstone); only keys missing from the same map need
    // the full check, so an unchanged save walks the maps without building keys.
    auto removedUnlessHeld = [&](std::string key) {
        if (!holdsLine(current, key))
            result.removed.insert(std::move(key));
    };
    forEachCollection(written, [&](std::string_view name, const auto& records) {
        using Map = std::decay_t<decltype(records)>;
        forEachMissingKey(records, collectionLike<Map>(current), [&](const std::string& id) {
            removedUnlessHeld(recordLineKey(name, id));
        });
    });
    // Stands in for an opaque collection the current state does not have, so that each of its ids
    // is visited as missing.
    static const std::map<std::string, OpaqueRecord> none;
    for (const auto& collection : written.opaque) {
        const std::string& name = collection.first;
        const auto& records = collection.second;
        auto found = current.opaque.find(name);
        forEachMissingKey(
            records, found == current.opaque.end() ? none : found->second,
            [&](const std::string& id) { removedUnlessHeld(recordLineKey(name, id)); });
    }
    forEachMissingKey(written.tombstones, current.tombstones,
                      [&](const std::string& key) { removedUnlessHeld(tombstoneLineKey(key)); });
    return result;
}

BookLine::KeyChanges BookLine::keyChanges(const GlobalState& written, const GlobalState& current,
                                          const std::set<std::string>& keys) {
    KeyChanges result;
    for (const auto& key : keys) {
        // A change is tested before a removal, so a key lands in at most one of the two sets. The
        // keys arrive sorted, which makes the end of each set the right insertion hint.
        auto comparison = compareKey(written, current, key);
        if (comparison.changed)
            result.changed.insert(result.changed.end(), key);
        else if (comparison.heldBefore && !comparison.heldNow)
            result.removed.insert(result.removed.end(), key);
    }
    return result;
}

BookLineMap bookLines(const GlobalState& state) {
    return linesOf(state);
}

BookLineMap bookLines(const GlobalState& state, const std::set<std::string>& keys) {
    // One key can name both a record and a tombstone, and each is encoded under a key built from
    // its own name. Lines that come out under a key nobody asked for are therefore dropped again.
    auto lines = linesOf(restricted(state, keys));
    std::erase_if(lines, [&](const auto& line) { return !keys.contains(line.first); });
    return lines;
}

GlobalState stateFromLines(const std::unordered_map<std::string, std::string>& lines) {
    LineReader reader;
    // The map has no fixed order, so a record may reach the reader before or after its tombstone.
    // The state is taken out last, because that call consumes the reader.
    for (const auto& [key, text] : lines)
        reader.add(key, text);
    return std::move(reader).state();
}

GlobalState restricted(const GlobalState& state, const std::set<std::string>& keys) {
    GlobalState result;
    for (const auto& key : keys)
        copyLine(result, key, state);
    return result;
}

GlobalState restricted(const GlobalState& state, const std::vector<std::string>& keys,
                       std::size_t start, std::size_t end) {
    GlobalState result;
    // The end is clamped to the list, so a last run may be short: with 5 keys, start 4 and end 8
    // copy keys[4] alone. A start at or past the end gives an empty state.
    for (auto i = start; i < std::min(end, keys.size()); ++i)
        copyLine(result, keys[i], state);
    return result;
}

} // namespace norvalle
