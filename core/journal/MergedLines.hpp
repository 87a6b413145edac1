#pragma once

// The lines that merges of incoming lines into one state may have changed, kept through
// a journal pass: what the pass received, and the account lines it must write, are then
// told from those lines rather than from a comparison of whole states.

#include "core/records/GlobalState.hpp"

#include <optional>
#include <set>
#include <string>

namespace norvalle {

class MergedLines {
public:
    // `state` becomes Merge::merge(incoming, std::move(state)); the line keys
    // (LineKeys.hpp) of what that merge may have changed are noted. A merge that may
    // change lines it does not name (legacy person names to migrate, undecoded or
    // tombstone keys of other forms, a second open occurrence of a thing removed
    // elsewhere) makes any line possible.
    void merge(const GlobalState& incoming, GlobalState& state);
    // The state changed otherwise: any line may differ.
    void changedWhole();

    // Keys outside which the state holds what it held before the first change noted;
    // none when any line may differ, or when the keys are most of a large state's lines.
    const std::optional<std::set<std::string>>& keys() const { return keys_; }

    bool operator==(const MergedLines&) const = default;

private:
    std::optional<std::set<std::string>> keys_ = std::set<std::string>();
    // Whether the state holds legacy person names, once looked at; a merge leaves none.
    std::optional<bool> holdsLegacyNames_;
};

} // namespace norvalle
