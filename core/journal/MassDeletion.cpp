#include "core/journal/MassDeletion.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"
#include "core/records/Contacts.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace norvalle {

namespace {

// The held keys as the merge of both states shows them. Used where a state still holds
// legacy person names, whose migration the merge makes.
std::set<std::string> heldKeysByMerge(const GlobalState& state, const GlobalState& account) {
    const GlobalState merged = Merge::merge({account, state});
    std::set<std::string> held;
    for (const auto& [key, tombstone] : merged.tombstones) {
        const auto own = state.tombstones.find(key);
        if (own == state.tombstones.end() || !(own->second == tombstone)) {
            continue;
        }
        const auto known = account.tombstones.find(key);
        if (known == account.tombstones.end() || !(known->second == tombstone)) {
            held.insert(key);
        }
    }
    return held;
}

bool isLater(const std::string& at, const std::string& by, const Tombstone& tombstone) {
    return std::tie(at, by) > std::tie(tombstone.deletedAt, tombstone.deletedBy);
}

// Whether `state` holds a record, decoded or not, that the merge files under the
// tombstone key `key` (collection, "/", identifier, cut at any "/") and that is
// strictly later than `tombstone`: the merge would then drop the tombstone.
bool holdsLaterRecord(const GlobalState& state, const std::string& key,
                      const Tombstone& tombstone) {
    for (std::size_t slash = key.find('/'); slash != std::string::npos;
         slash = key.find('/', slash + 1)) {
        const std::string_view collection = std::string_view(key).substr(0, slash);
        const std::string id = key.substr(slash + 1);
        bool later = false;
        forEachCollection(state, [&](std::string_view name, const auto& records) {
            if (name != collection) {
                return;
            }
            const auto found = records.find(id);
            later = found != records.end() &&
                    isLater(found->second.updatedAt, found->second.updatedBy, tombstone);
        });
        if (const auto opaque = state.opaque.find(std::string(collection));
            opaque != state.opaque.end()) {
            const auto found = opaque->second.find(id);
            later = later || (found != opaque->second.end() &&
                              isLater(found->second.updatedAt, found->second.updatedBy, tombstone));
        }
        if (later) {
            return true;
        }
    }
    return false;
}

// The legacy-name migration adds contacts and family members and changes no stamp:
// only tombstones of those two collections can meet what it adds.
bool mayMeetMigratedPeople(const GlobalState& state) {
    auto holdsKeyIn = [&state](const std::string& collection) {
        const std::string prefix = collection + "/";
        const auto found = state.tombstones.lower_bound(prefix);
        return found != state.tombstones.end() && found->first.starts_with(prefix);
    };
    return holdsKeyIn("contacts") || holdsKeyIn("groupMembers");
}

} // namespace

// A tombstone of the state survives the merge of both states unchanged when the
// account holds no later tombstone under its key and neither state a record later than
// it (the merge drops a tombstone only for such a record, and the tombstones it adds
// for doubled open occurrences carry the later stamps of their records). So the held
// keys are read from the tombstones alone, without merging the records.
std::set<std::string> MassDeletion::heldKeys(const GlobalState& state, const GlobalState& account) {
    if (mayMeetMigratedPeople(state) &&
        (Contacts::needsMigration(state) || Contacts::needsMigration(account))) {
        return heldKeysByMerge(state, account);
    }
    std::set<std::string> held;
    for (const auto& [key, tombstone] : state.tombstones) {
        const auto known = account.tombstones.find(key);
        if (known != account.tombstones.end() &&
            !isLater(tombstone.deletedAt, tombstone.deletedBy, known->second)) {
            continue;
        }
        if (holdsLaterRecord(state, key, tombstone) || holdsLaterRecord(account, key, tombstone)) {
            continue;
        }
        held.insert(held.end(), key);
    }
    return held;
}

namespace {

std::set<std::string> withoutAccountTombstones(const std::set<std::string>& held,
                                               const GlobalState& account) {
    std::set<std::string> deleted;
    std::copy_if(held.begin(), held.end(), std::inserter(deleted, deleted.end()),
                 [&](const std::string& key) { return !account.tombstones.contains(key); });
    return deleted;
}

} // namespace

std::set<std::string> MassDeletion::deletedKeys(const GlobalState& state,
                                                const GlobalState& account) {
    return withoutAccountTombstones(heldKeys(state, account), account);
}

std::optional<MassDeletion> MassDeletion::check(const GlobalState& state,
                                                const GlobalState& account, std::int64_t leastLines,
                                                double leastShare) {
    std::set<std::string> held = heldKeys(state, account);
    std::set<std::string> deleted = withoutAccountTombstones(held, account);
    if (static_cast<std::int64_t>(deleted.size()) < leastLines) {
        return std::nullopt;
    }
    std::set<std::string> lines = lineKeys(account);
    lines.insert(deleted.begin(), deleted.end());
    const auto count = static_cast<std::int64_t>(deleted.size());
    if (count >= leastLines &&
        static_cast<double>(count) >= leastShare * static_cast<double>(lines.size())) {
        return MassDeletion{std::move(deleted), std::move(held)};
    }
    return std::nullopt;
}

std::map<std::string, std::int64_t>
MassDeletion::countsByCollection(const std::set<std::string>& keys) {
    std::map<std::string, std::int64_t> counts;
    for (const std::string& key : keys) {
        ++counts[key.substr(0, key.find('/'))];
    }
    return counts;
}

MassDeletion::Summary MassDeletion::summary(const MassDeletion& deletion) {
    const auto counts = countsByCollection(deletion.lines);
    auto countOf = [&](const char* name) {
        const auto found = counts.find(name);
        return found == counts.end() ? std::int64_t{0} : found->second;
    };
    Summary result{countOf("trackers"), countOf("contacts"), countOf("events"), 0};
    if (result.things == 0 && result.contacts == 0 && result.events == 0) {
        result.others = static_cast<std::int64_t>(deletion.lines.size());
    }
    return result;
}

GlobalState MassDeletion::putBack(const std::set<std::string>& held, const GlobalState& state,
                                  const GlobalState& account) {
    GlobalState result = state;
    for (const std::string& key : held) {
        copyLine(result, tombstoneLineKey(key), account);
    }
    return result;
}

} // namespace norvalle
