#pragma once

#include "core/journal/LineKey.hpp"
#include "core/records/GlobalState.hpp"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// A state as lines: one line per record, opaque record and tombstone, under the line
// keys of LineKey.hpp (collection name, "/" and record identifier for ordinary names).
namespace norvalle {

// The keys of every record, typed or opaque; tombstones are not included.
std::set<std::string> lineKeys(const GlobalState& state);
// Every key, tombstones included.
std::set<std::string> everyLineKey(const GlobalState& state);
// Every key, tombstones included: by collection (the nine in their order, then the
// others by name), then by identifier in the standard text order.
std::vector<std::string> sortedLineKeys(const GlobalState& state);
// Records, opaque records and tombstones; a record and its tombstone count two.
std::size_t lineCount(const GlobalState& state);

} // namespace norvalle
