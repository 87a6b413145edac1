#pragma once

// Which copy links the calendar-copy pass is given, and how the links it returns are
// merged back into the stored map.

#include "core/bookings/CopyPassRecords.hpp"
#include "core/records/GlobalState.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

using EventIdSet = std::set<std::string>;

// The stored links the pass looks at: the pending ones; with a set of changed own
// events, those in it; in a full pass (no set), those whose own event is gone or
// starts on or after `cutoff`.
CopyPass::Links linksForCopyPass(const CopyPass::Links& stored,
                                 const std::map<std::string, std::string>& pending,
                                 const std::optional<EventIdSet>& changedIds,
                                 const GlobalState& state, CalendarDate cutoff);

// The stored links that were not handed to the pass.
CopyPass::Links linksOutsideCopyPass(const CopyPass::Links& stored, const CopyPass::Links& handed);

// The remaining links with the reported ones put in (a reported link replaces a
// remaining one): a handed link the pass did not return is gone.
CopyPass::Links mergeCopyLinks(CopyPass::Links remaining, const CopyPass::Links& reported);

// Same keys with equal links.
bool copyLinksEqual(const CopyPass::Links& left, const CopyPass::Links& right);

} // namespace norvalle
