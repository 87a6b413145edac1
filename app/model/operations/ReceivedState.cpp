// Receiving and putting back synchronised state.
#include "app/model/operations/ReceivedState.hpp"

#include "core/journal/MassDeletion.hpp"
#include "core/merge/Merge.hpp"

namespace norvalle {

ReceivedState::ReceivedState(StateOwner& owner, StateStore& store, Stamp stamp,
                             ChangeWrapper::SyncCopies syncCopies)
    : owner_(owner), store_(store), stamp_(std::move(stamp)), syncCopies_(std::move(syncCopies)) {}

void ReceivedState::receive(const GlobalState& incoming) {
    GlobalState merged = Merge::mergeIncoming({owner_.state(), incoming});
    if (merged == owner_.state()) {
        store_.database.sync(
            [state = owner_.state()](BookDatabase& book) { book.storeBook(state); });
        store_.lastSavedAt = stamp_();
        return;
    }
    store(std::move(merged));
}

void ReceivedState::putBack(const std::set<std::string>& paths, const GlobalState& held) {
    store(MassDeletion::putBack(paths, owner_.state(), held));
}

void ReceivedState::store(GlobalState next) {
    const GlobalState previous = owner_.state();
    owner_.setState(next);
    store_.database.saveBook(std::move(next));
    store_.lastSavedAt = stamp_();
    if (syncCopies_)
        syncCopies_(ChangeWrapper::changedEventIds(previous, owner_.state()));
}

} // namespace norvalle
