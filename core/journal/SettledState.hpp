#pragma once

// Whether a state is in the form a merge leaves it, so that the lines a received state
// changes can be told from what it names; and keeping that verdict through an edit of
// a few lines at the cost of those lines.

#include "core/records/GlobalState.hpp"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace norvalle {

// Whether merging `own` alone would leave it as it is, as far as an incoming merge
// relies on it: no legacy person names, no record beside a tombstone of its key, no
// record both decoded and undecoded, no empty or oddly named undecoded collection, and
// no thing with two open occurrences.
bool isSettled(const GlobalState& own);

// The open occurrences a state holds for one thing; it may count those of things whose
// ids match under canonical equivalence too.
using OpenOccurrenceCount = std::function<std::size_t(std::string_view trackerId)>;

// Whether `edited`, settled before its lines under `changed` (line keys) were edited
// and no other, is settled still. Reads only those lines, and counts the open
// occurrences of the things whose occurrences they open.
bool staysSettled(const GlobalState& edited, const std::set<std::string>& changed,
                  const OpenOccurrenceCount& openOccurrences);

} // namespace norvalle
