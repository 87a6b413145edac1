#pragma once

#include "core/records/GlobalState.hpp"

#include <vector>

// Merging of synchronised states, record by record: the greater stamp wins, an
// exact tie goes to the greater canonical bytes, and a record survives its
// tombstone only when strictly newer. Pure functions; none fails.
namespace norvalle::Merge {

// The merge of whole states, in the caller's order (which decides only between
// copies equal in every respect). No states give the empty state.
GlobalState merge(const std::vector<GlobalState>& states);
// The same merge of states the caller gives up: the surviving records are moved out
// of them rather than copied.
GlobalState merge(std::vector<GlobalState>&& states);

// `incoming` (as a rule a small batch of another device's changes) merged into
// `own`: only the records that `incoming` names are examined; the rest of `own` is
// carried unchanged. A state that still holds legacy person names makes it the
// merge of [own, incoming].
GlobalState merge(const GlobalState& incoming, const GlobalState& own);
// The same merge of an `own` state the caller gives up: the records `incoming` does not
// name stay where they are instead of being copied, so the cost follows `incoming`.
GlobalState merge(const GlobalState& incoming, GlobalState&& own);
// The same, told whether `own` holds legacy person names (Contacts::needsMigration),
// which spares a walk of its things when the caller knows.
GlobalState merge(const GlobalState& incoming, GlobalState&& own, bool ownNeedsMigration);

// The application's receive path: the merge of the own state followed by the
// received one.
GlobalState mergeIncoming(const std::vector<GlobalState>& states);

// Keeps one open occurrence per thing, the greatest by (updatedAt, updatedBy, id);
// the others are removed and tombstoned with their own stamps.
void dedupeOpenOccurrences(GlobalState& state);

} // namespace norvalle::Merge
