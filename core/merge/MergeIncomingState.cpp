#include "core/merge/CollectionFields.hpp"
#include "core/merge/IncomingMerge.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

namespace norvalle::Merge {
namespace {

// The ids named by the incoming tombstones (keys that split at their first "/"
// into a collection and an id, leading "/" skipped) and undecoded records.
TouchedIds touchedIds(const GlobalState& incoming) {
    TouchedIds touched;
    for (const auto& [key, tombstone] : incoming.tombstones) {
        const std::size_t start = key.find_first_not_of('/');
        if (start == std::string::npos) {
            continue;
        }
        const std::size_t slash = key.find('/', start);
        if (slash == std::string::npos || slash + 1 == key.size()) {
            continue;
        }
        touched[key.substr(start, slash - start)].insert(key.substr(slash + 1));
    }
    for (const auto& [name, records] : incoming.opaque) {
        std::set<std::string>& ids = touched[name];
        for (const auto& [id, record] : records) {
            ids.insert(id);
        }
    }
    return touched;
}

} // namespace

GlobalState merge(const GlobalState& incoming, const GlobalState& own) {
    if (Contacts::needsMigration(incoming) || Contacts::needsMigration(own)) {
        return merge(std::vector<GlobalState>{own, incoming});
    }
    GlobalState result = own;
    for (const auto& [key, tombstone] : incoming.tombstones) {
        keepGreaterTombstone(result.tombstones, key, tombstone);
    }
    for (const auto& [name, value] : incoming.otherMembers) {
        result.otherMembers.try_emplace(name, value);
    }
    const TouchedIds touched = touchedIds(incoming);
    forEachCollectionField([&](std::string_view name, auto field) {
        applyIncoming(name, field, incoming, own, touched, result);
    });
    for (const auto& [name, ids] : touched) {
        if (!isKnownCollection(name)) {
            applyIncoming<std::string>(name, nullptr, incoming, own, touched, result);
        }
    }
    dedupeOpenOccurrences(result);
    return result;
}

} // namespace norvalle::Merge
