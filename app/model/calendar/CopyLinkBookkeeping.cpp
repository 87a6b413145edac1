// Choosing, keeping and merging copy links around a copy pass.
#include "app/model/calendar/CopyLinkBookkeeping.hpp"

namespace norvalle {

// Divides the stored links into those a copy pass is given and those it is not, then joins what
// the pass reports with the second group. Both halves must come from the same stored map: a link
// missing from `handed` but still stored counts as outside and survives the merge.
CopyPass::Links linksForCopyPass(const CopyPass::Links& stored,
                                 const std::map<std::string, std::string>& pending,
                                 const std::optional<EventIdSet>& changedIds,
                                 const GlobalState& state, CalendarDate cutoff) {
    CopyPass::Links handed;
    for (const auto& [id, link] : stored) {
        bool keep = false;
        // Tested first, so a pending link is handed over even when `changedIds` lacks it or its
        // event starts before the cutoff.
        if (pending.contains(id)) {
            keep = true;
        } else if (changedIds) {
            keep = changedIds->contains(id);
        } else {
            auto event = state.events.find(id);
            keep = event == state.events.end() || !(event->second.value.startDate < cutoff);
        }
        if (keep)
            handed.emplace(id, link);
    }
    return handed;
}

CopyPass::Links linksOutsideCopyPass(const CopyPass::Links& stored, const CopyPass::Links& handed) {
    CopyPass::Links outside;
    for (const auto& [id, link] : stored)
        if (!handed.contains(id))
            outside.emplace(id, link);
    return outside;
}

CopyPass::Links mergeCopyLinks(CopyPass::Links remaining, const CopyPass::Links& reported) {
    // On an id in both maps the reported link wins; a plain emplace would keep the old one.
    for (const auto& [id, link] : reported)
        remaining.insert_or_assign(id, link);
    return remaining;
}

bool copyLinksEqual(const CopyPass::Links& left, const CopyPass::Links& right) {
    return left == right;
}

} // namespace norvalle
