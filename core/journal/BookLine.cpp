#include "core/journal/BookLine.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineDocument.hpp"
#include "core/journal/LineKeys.hpp"

#include <algorithm>

namespace norvalle {
namespace {

// Records and tombstones of one state as keys, without building any text.
bool holdsKey(const GlobalState& state, std::string_view collection, const std::string& id,
              const std::string& key) {
    bool found = state.tombstones.contains(key);
    forEachCollection(state, [&](std::string_view name, const auto& records) {
        found = found || (name == collection && records.contains(id));
    });
    if (auto opaque = state.opaque.find(std::string(collection)); opaque != state.opaque.end())
        found = found || opaque->second.contains(id);
    return found;
}

std::string joinKey(std::string_view collection, std::string_view id) {
    std::string key;
    key.reserve(collection.size() + 1 + id.size());
    key.append(collection).append("/").append(id);
    return key;
}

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
    const JSONValue* tombstones = json.find("tombstones");
    if (tombstones && tombstones->isObject())
        for (const auto& [key, tombstone] : tombstones->asObject())
            lines.insert_or_assign(key, BookLine{tombstone.canonicalText(), std::nullopt});
    for (const auto& [collection, records] : json.asObject()) {
        if (collection == "tombstones" || !records.isObject())
            continue;
        for (const auto& [id, record] : records.asObject()) {
            auto key = joinKey(collection, id);
            if (tombstones) {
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

    template <class Value> void note(const Value* before, const Value* now) {
        heldBefore = heldBefore || before;
        heldNow = heldNow || now;
        changed = changed || (now && (!before || !(*before == *now)));
    }
};

KeyComparison compareKey(const GlobalState& written, const GlobalState& current,
                         const std::string& key) {
    KeyComparison comparison;
    comparison.note(entryOf(written.tombstones, key), entryOf(current.tombstones, key));
    // Record keys are the collection, "/" and the identifier; a key without "/" can
    // only name a tombstone.
    auto slash = key.find('/');
    if (slash == key.npos)
        return comparison;
    auto collection = std::string_view(key).substr(0, slash);
    auto id = key.substr(slash + 1);
    forEachCollection(current, [&](std::string_view name, const auto& records) {
        using Map = std::decay_t<decltype(records)>;
        if (name == collection)
            comparison.note(entryOf(collectionLike<Map>(written), id), entryOf(records, id));
    });
    comparison.note(opaqueOf(written, collection, id), opaqueOf(current, collection, id));
    return comparison;
}

} // namespace

bool BookLine::isTombstone(std::string_view text) {
    return text.starts_with(R"({"deletedAt":)") && text.find(R"("updatedAt":)") == text.npos;
}

BookLine::KeyChanges BookLine::keyChanges(const GlobalState& written, const GlobalState& current) {
    KeyChanges result;
    auto changed = changedLines(current, written);
    result.changed = lineKeys(changed);
    for (const auto& [key, tombstone] : changed.tombstones)
        result.changed.insert(key);

    // A key the written state holds is removed unless the current state holds it in
    // any form (typed, opaque or tombstone); only keys missing from the same map need
    // the full check, so an unchanged save walks the maps without building keys.
    auto removedUnlessHeld = [&](std::string_view collection, const std::string& id) {
        auto key = joinKey(collection, id);
        if (!holdsKey(current, collection, id, key))
            result.removed.insert(std::move(key));
    };
    forEachCollection(written, [&](std::string_view name, const auto& records) {
        using Map = std::decay_t<decltype(records)>;
        forEachMissingKey(records, collectionLike<Map>(current),
                          [&](const std::string& id) { removedUnlessHeld(name, id); });
    });
    static const std::map<std::string, OpaqueRecord> none;
    for (const auto& [name, records] : written.opaque) {
        auto found = current.opaque.find(name);
        forEachMissingKey(records, found == current.opaque.end() ? none : found->second,
                          [&](const std::string& id) { removedUnlessHeld(name, id); });
    }
    forEachMissingKey(written.tombstones, current.tombstones, [&](const std::string& key) {
        auto slash = key.find('/');
        auto collection =
            slash == key.npos ? std::string_view(key) : std::string_view(key).substr(0, slash);
        auto id = slash == key.npos ? std::string() : key.substr(slash + 1);
        if (!holdsKey(current, collection, id, key))
            result.removed.insert(key);
    });
    return result;
}

BookLine::KeyChanges BookLine::keyChanges(const GlobalState& written, const GlobalState& current,
                                          const std::set<std::string>& keys) {
    KeyChanges result;
    for (const auto& key : keys) {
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
    auto lines = linesOf(restricted(state, keys));
    std::erase_if(lines, [&](const auto& line) { return !keys.contains(line.first); });
    return lines;
}

GlobalState stateFromLines(const std::unordered_map<std::string, std::string>& lines) {
    LineDocument document;
    for (const auto& [key, text] : lines)
        document.add(key, text);
    return document.state();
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
    for (auto i = start; i < std::min(end, keys.size()); ++i)
        copyLine(result, keys[i], state);
    return result;
}

} // namespace norvalle
