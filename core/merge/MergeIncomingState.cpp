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

// Own's records of every collection at the ids that `incoming` names: all that the
// recomputation of those ids reads of the own state.
GlobalState namedRecords(const GlobalState& own, const GlobalState& incoming,
                         const TouchedIds& touched) {
    GlobalState named;
    auto touchedIn = [&touched](std::string_view name) {
        const auto found = touched.find(name);
        return found == touched.end() ? nullptr : &found->second;
    };
    forEachCollectionField([&](std::string_view name, auto field) {
        const auto& from = own.*field;
        auto& into = named.*field;
        auto take = [&](const std::string& id) {
            if (auto found = from.find(id); found != from.end())
                into.insert_or_assign(id, found->second);
        };
        for (const auto& [id, record] : incoming.*field)
            take(id);
        if (const auto* ids = touchedIn(name))
            for (const std::string& id : *ids)
                take(id);
    });
    for (const auto& entry : own.opaque) {
        // Named, not bound: clang 14 refuses a structured binding captured by a lambda.
        const std::string& name = entry.first;
        const auto& records = entry.second;
        auto take = [&](const std::string& id) {
            if (auto found = records.find(id); found != records.end())
                named.opaque[name].insert_or_assign(id, found->second);
        };
        forEachCollectionField([&](std::string_view known, auto field) {
            if (known == name)
                for (const auto& [id, record] : incoming.*field)
                    take(id);
        });
        if (const auto* ids = touchedIn(name))
            for (const std::string& id : *ids)
                take(id);
    }
    return named;
}

// Recomputes in `result`, which starts as the own state, every record that `incoming`
// names, reading the own copies from `own` (the own state or its named records).
GlobalState mergeInto(const GlobalState& incoming, const GlobalState& own,
                      const TouchedIds& touched, GlobalState result) {
    for (const auto& [key, tombstone] : incoming.tombstones) {
        keepGreaterTombstone(result.tombstones, key, tombstone);
    }
    for (const auto& [name, value] : incoming.otherMembers) {
        result.otherMembers.try_emplace(name, value);
    }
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

} // namespace

GlobalState merge(const GlobalState& incoming, const GlobalState& own) {
    if (Contacts::needsMigration(incoming) || Contacts::needsMigration(own)) {
        return merge(std::vector<GlobalState>{own, incoming});
    }
    return mergeInto(incoming, own, touchedIds(incoming), own);
}

GlobalState merge(const GlobalState& incoming, GlobalState&& own) {
    const bool ownNeedsMigration = Contacts::needsMigration(own);
    return merge(incoming, std::move(own), ownNeedsMigration);
}

GlobalState merge(const GlobalState& incoming, GlobalState&& own, bool ownNeedsMigration) {
    if (ownNeedsMigration || Contacts::needsMigration(incoming)) {
        std::vector<GlobalState> states;
        states.reserve(2);
        states.push_back(std::move(own));
        states.push_back(incoming);
        return merge(std::move(states));
    }
    const TouchedIds touched = touchedIds(incoming);
    const GlobalState named = namedRecords(own, incoming, touched);
    return mergeInto(incoming, named, touched, std::move(own));
}

} // namespace norvalle::Merge
