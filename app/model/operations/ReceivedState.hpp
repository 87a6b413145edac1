#pragma once

#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/storage/StateStore.hpp"

#include <functional>
#include <set>
#include <string>

namespace norvalle {

// The states the sync driver hands the model: the merge of the other devices'
// changes, and the records of a refused mass deletion put back. Neither is a local
// change: nothing is stamped, no undo step is registered, the toast stays and the sync
// driver is not told. Both keep the book and the calendar copies in step.
class ReceivedState {
public:
    // The model's stamp of now (its clock moved by the store's offset).
    using Stamp = std::function<std::string()>;
    // Whether the owner's state is in the form a merge leaves it (isSettled in
    // core/journal/SettledState.hpp), told without reading the whole state.
    using Settled = std::function<bool()>;

    ReceivedState(StateOwner& owner, StateStore& store, Stamp stamp,
                  ChangeWrapper::SyncCopies syncCopies, Settled settled);

    // Merges the incoming state into the current one. When that brings nothing new the
    // book is written synchronously and the state is not set again; otherwise the
    // merged state is set, its book write queued, and the own events that changed go
    // to the calendar-copy pass. The save time is renewed in both cases, in the first
    // only once the write landed. Where the merge can be told line by line, only the
    // lines it changes are written, in place, and only the incoming lines are compared
    // with the book.
    void receive(const GlobalState& incoming);

    // Copies the records at the sync paths ("collection/id") back from `held`.
    void putBack(const std::set<std::string>& paths, const GlobalState& held);

private:
    // The same through a merge of the whole states.
    void receiveWhole(const GlobalState& incoming);
    // Writes the state as it stands into the book (only its lines under `named`, when
    // given) and waits; renews the save time only when the write landed, since a failed
    // one leaves the book behind the state.
    void writeUnchanged(const std::optional<LineKeys>& named);
    // Sets the state, queues its book write, renews the save time and hands the
    // changed own events to the copy pass.
    void store(GlobalState next);

    StateOwner& owner_;
    StateStore& store_;
    Stamp stamp_;
    ChangeWrapper::SyncCopies syncCopies_;
    Settled settled_;
};

} // namespace norvalle
