/*
 * Hands out one shared future per revision, reusing it while the revision matches and otherwise
 * starting a new read after giving the old copy to the readers to drop.
 */
#include "app/model/state/StateCopy.hpp"

namespace norvalle {

StateCopy::Shared StateCopy::of(const GlobalState& state, std::int64_t revision) {
    if (copy_.valid() && revision_ == revision)
        return copy_;
    forget();
    copy_ = readers_.read<std::shared_ptr<const GlobalState>>(
        state, [](const GlobalState& read) { return std::make_shared<const GlobalState>(read); });
    if (!copy_.valid())
        copy_ = SyncDriver::copied(state);
    // Set after forget(), which resets it to -1.
    revision_ = revision;
    return copy_;
}

void StateCopy::forget() {
    readers_.letGo(std::exchange(copy_, {}));
    revision_ = -1;
}

} // namespace norvalle
