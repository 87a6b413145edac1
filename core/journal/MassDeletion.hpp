#pragma once

#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

// Deletions held back because they would remove a large part of the account.
struct MassDeletion {
    std::set<std::string> lines; // counted: held keys the account has no tombstone for
    std::set<std::string> held;  // every deletion new to the account

    struct Summary {
        std::int64_t things = 0;
        std::int64_t contacts = 0;
        std::int64_t events = 0;
        std::int64_t others = 0; // every counted line, when the three above are all 0
        bool operator==(const Summary&) const = default;
    };

    // A mass deletion when the counted lines reach both the least number and the
    // least share of the account's live lines (with the counted ones added).
    static std::optional<MassDeletion> check(const GlobalState& state, const GlobalState& account,
                                             std::int64_t leastLines, double leastShare);
    // The state's tombstones that survive a merge into the account and are new to it.
    static std::set<std::string> heldKeys(const GlobalState& state, const GlobalState& account);
    // The held keys for which the account has no tombstone at all.
    static std::set<std::string> deletedKeys(const GlobalState& state, const GlobalState& account);
    static std::map<std::string, std::int64_t>
    countsByCollection(const std::set<std::string>& keys);
    static Summary summary(const MassDeletion& deletion);
    // The state with the account's lines copied back for the held tombstone keys.
    static GlobalState putBack(const std::set<std::string>& held, const GlobalState& state,
                               const GlobalState& account);

    bool operator==(const MassDeletion&) const = default;
};

} // namespace norvalle
