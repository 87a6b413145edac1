#include "core/journal/MassDeletion.hpp"

#include "core/journal/ChangedLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/merge/Merge.hpp"

#include <algorithm>
#include <iterator>

namespace norvalle {

std::set<std::string> MassDeletion::heldKeys(const GlobalState& state, const GlobalState& account) {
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
