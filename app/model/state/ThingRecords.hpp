#pragma once

// The records of a few things, picked out of a state without copying the rest of it.

#include "core/records/GlobalState.hpp"

#include <set>
#include <string>

namespace norvalle {

// The thing records under `thingIds`, every occurrence record and every anchor record
// whose trackerId is one of them, stamped as `state` holds them; nothing else (no
// tombstones, no unreadable records). Ids without a thing give nothing but the
// occurrences and anchors that name them. Costs one walk over the occurrences and
// anchors.
GlobalState thingRecords(const GlobalState& state, const std::set<std::string>& thingIds);

} // namespace norvalle
