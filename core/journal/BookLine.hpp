#pragma once

#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace norvalle {

// One stored line of the book: the canonical JSON text of a record or a tombstone,
// and for occurrence records the identifier of their thing.
struct BookLine {
    std::string text;
    std::optional<std::string> tracker;

    bool operator==(const BookLine&) const = default;

    // A tombstone text starts with {"deletedAt": and has no "updatedAt": anywhere
    // (a record that kept an unknown "deletedAt" member starts the same way).
    static bool isTombstone(std::string_view text);

    struct KeyChanges {
        std::set<std::string> changed; // lines to write
        std::set<std::string> removed; // lines the written state has and the current lacks
        bool operator==(const KeyChanges&) const = default;
    };
    // Compares the state last written with the current one, by keys and equality only.
    static KeyChanges keyChanges(const GlobalState& written, const GlobalState& current);
    // The same comparison over the given line keys only, each standing for the record,
    // the opaque record and the tombstone it names (lineKeyNames): what the full comparison gives
    // for these keys, without walking the rest of either state.
    static KeyChanges keyChanges(const GlobalState& written, const GlobalState& current,
                                 const std::set<std::string>& keys);
};

using BookLineMap = std::map<std::string, BookLine>;

// The lines of the whole state. Where a record and its tombstone share a key, the
// tombstone's line stays unless the record is strictly later. Throws the encoder's error.
BookLineMap bookLines(const GlobalState& state);
// The lines of the given keys only.
BookLineMap bookLines(const GlobalState& state, const std::set<std::string>& keys);

// Rebuilds a state from line key to line text, each line decoded on its own
// (LineReader). Lines with unusable keys and record lines that do not read are dropped;
// a tombstone line that does not read, or a text that is not JSON, fails the whole
// read with JSONDecodingError.
GlobalState stateFromLines(const std::unordered_map<std::string, std::string>& lines);

// What `state` holds under each key (records, opaque records, tombstones); nothing else.
GlobalState restricted(const GlobalState& state, const std::set<std::string>& keys);
// The same for the run [start, end) of an ordered list of keys.
GlobalState restricted(const GlobalState& state, const std::vector<std::string>& keys,
                       std::size_t start, std::size_t end);

} // namespace norvalle
