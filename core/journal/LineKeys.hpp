#pragma once

#include "core/records/GlobalState.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A state as lines: one line per record, opaque record and tombstone, keyed by the
// collection name, "/" and the record identifier.
namespace norvalle {

// The keys of every record, typed or opaque; tombstones are not included.
std::set<std::string> lineKeys(const GlobalState& state);
// Every key, tombstones included: by collection (the nine in their order, then the
// others by name), then by identifier in the standard text order.
std::vector<std::string> sortedLineKeys(const GlobalState& state);
// Records, opaque records and tombstones; a record and its tombstone count two.
std::size_t lineCount(const GlobalState& state);

// The key cut at its first "/" into collection and identifier, when both are
// non-empty. A leading "/" is skipped.
std::optional<std::pair<std::string_view, std::string_view>> lineKeyParts(std::string_view key);

} // namespace norvalle
