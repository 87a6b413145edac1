// The model's reads of its whole state off this thread: the copy the sync driver reads,
// and the verdict on whether the state is in the form a merge leaves it, told from the
// whole state once per revision (off this thread when the state was set whole), then
// kept through edits of a few lines from those lines and the thing index, so that
// receiving a few lines costs what they touch.
#include "app/model/AppModel.hpp"
#include "core/journal/SettledState.hpp"

#include <algorithm>

namespace norvalle {

StateCopy::Shared AppModel::stateCopy() const {
    return stateCopy_.of(state_, stateRevision_);
}

void AppModel::awaitStateReaders() {
    stateReaders_.await();
    stateCopy_.forget();
}

bool AppModel::isStateSettled() const {
    if (const std::optional<bool> known = settled_.of(stateRevision_))
        return *known;
    const bool settled = isSettled(state_);
    settled_.keep(stateRevision_, settled);
    return settled;
}

void AppModel::keepSettledVerdict(bool wasSettled, std::int64_t editedRevision,
                                  const LineKeys& changed) {
    // An unsettled state, or one edited again while the observers heard of this edit,
    // is told anew from the whole state when next asked.
    if (!wasSettled || stateRevision_ != editedRevision)
        return;
    settled_.keep(stateRevision_, staysSettled(state_, changed, [this](std::string_view trackerId) {
                      return thingIndex().openOccurrences(trackerId);
                  }));
}

} // namespace norvalle
