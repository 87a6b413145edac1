#include "core/journal/ChangedLines.hpp"

#include "core/journal/LineKeys.hpp"

namespace norvalle {

GlobalState changedLines(const GlobalState& newer, const GlobalState& older) {
    GlobalState result;
    forEachCollection(result, [&](std::string_view, auto& records) {
        using Map = std::decay_t<decltype(records)>;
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
        forEachChangedEntry(records, olderRecords,
                            [&](const auto& entry) { result.opaque[name].insert(entry); });
    }
    return result;
}

namespace {

void copyRecord(GlobalState& target, const std::string& collection, const std::string& id,
                const GlobalState& source) {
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

void copyLine(GlobalState& target, std::string_view key, const GlobalState& source) {
    const auto names = lineKeyNames(key);
    if (names.record)
        copyRecord(target, names.record->first, std::string(names.record->second), source);
    if (names.tombstone)
        copyTombstone(target, std::string(*names.tombstone), source);
}

} // namespace norvalle
