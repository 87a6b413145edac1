// The model's reads of its whole state off this thread: the copy the sync driver reads,
// the walk over a book's occurrences that the agenda's first record takes, and the verdict on
// whether the state is in the form a merge leaves it, told from the whole state once per revision
// (off this thread when the state was set whole), then kept through edits of a few lines from those
// lines and the thing index, so that receiving a few lines costs what they touch.
#include "app/model/AppModel.hpp"
#include "core/journal/SettledState.hpp"

#include <algorithm>
#include <utility>

namespace norvalle {

StateCopy::Shared AppModel::stateCopy() const {
    return stateCopy_.of(state_, stateRevision_);
}

void AppModel::awaitStateReaders() {
    stateReaders_.await();
    stateCopy_.forget();
    // Of the state about to change.
    stateReaders_.letGo(std::exchange(occurrenceScanAhead_, {}));
}

void AppModel::scanOccurrencesAhead() {
    const std::int64_t revision = stateRevision_;
    occurrenceScanAhead_ = stateReaders_.read<std::shared_ptr<const OccurrenceScan>>(
        state_, [revision](const GlobalState& state) {
            return std::make_shared<const OccurrenceScan>(OccurrenceScan::of(state, revision));
        });
}

std::shared_ptr<const OccurrenceScan> AppModel::takeOccurrenceScanAhead() const {
    if (!occurrenceScanAhead_.valid())
        return nullptr;
    return std::exchange(occurrenceScanAhead_, {}).get();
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
