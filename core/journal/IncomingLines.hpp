#pragma once

// What merging a received state into the own one changes, line by line: a small
// received state then costs what it names, not a merge of the whole own state.

#include "core/records/GlobalState.hpp"

#include <optional>
#include <set>
#include <string>

namespace norvalle {

struct IncomingLines {
    // The line keys whose record, undecoded record or tombstone the merge changes.
    std::set<std::string> keys;
    // What the merged state holds under those keys, and nothing else.
    GlobalState lines;
};

// The lines that Merge::mergeIncoming({own, incoming}) changes in `own`: copying each
// of them into `own` (copyLine) gives that merge. None when that cannot be told
// without merging the whole states: legacy person names in either state, top-level
// members new to `own`, names or keys that are not ordinary line keys, or an own state
// that a merge would change by itself (a record beside a tombstone of its key, a record
// both decoded and undecoded, an empty undecoded collection, two open occurrences of
// one thing).
std::optional<IncomingLines> incomingLines(const GlobalState& own, const GlobalState& incoming);
// The same for an own state whose isSettled (core/journal/SettledState.hpp) verdict is
// known: the check then costs nothing.
std::optional<IncomingLines> incomingLines(const GlobalState& own, const GlobalState& incoming,
                                           bool ownSettled);

} // namespace norvalle
