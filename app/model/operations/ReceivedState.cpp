// Receiving and putting back synchronised state.
#include "app/model/operations/ReceivedState.hpp"

#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/IncomingLines.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/MassDeletion.hpp"
#include "core/merge/Merge.hpp"

namespace norvalle {

// Brings states from outside into the model and keeps three things in step: the owner's state, the
// stored book and the calendar copies. receive() first tries a merge by single lines and falls
// back to merging whole states, while putBack() always replaces the whole state. Each path that
// changes the state takes the old records first, sets the new ones, hands them to the database,
// renews the save time and then passes the changed event ids to the copy pass, if there is one.
ReceivedState::ReceivedState(StateOwner& owner, StateStore& store, Stamp stamp,
                             ChangeWrapper::SyncCopies syncCopies, Settled settled)
    : owner_(owner), store_(store), stamp_(std::move(stamp)), syncCopies_(std::move(syncCopies)),
      settled_(std::move(settled)) {}

void ReceivedState::receive(const GlobalState& incoming) {
    std::optional<IncomingLines> change = incomingLines(owner_.state(), incoming, settled_());
    // No line-by-line answer could be given, so the whole states are merged instead.
    if (!change) {
        receiveWhole(incoming);
        return;
    }
    if (change->keys.empty()) {
        // The book's own lines for what the state was given.
        writeUnchanged(everyLineKey(incoming));
        return;
    }
    // Taken before the edit, because the copy pass compares old and new records; the changed keys
    // are enough, as no other line is touched.
    const GlobalState before = restricted(owner_.state(), change->keys);
    owner_.editState(change->keys, [&change](GlobalState& state) {
        for (const std::string& key : change->keys)
            copyLine(state, key, change->lines);
    });
    // Comes after the edit: the whole save needs the edited state, and saveChanges takes over the
    // lines the edit copies from.
    if (store_.database.wantsWholeState())
        store_.database.saveBook(owner_.state(), change->keys);
    else
        store_.database.saveChanges(std::move(change->lines), change->keys);
    store_.lastSavedAt = stamp_();
    if (syncCopies_)
        syncCopies_(
            ChangeWrapper::changedEventIds(before, restricted(owner_.state(), change->keys)));
}

void ReceivedState::receiveWhole(const GlobalState& incoming) {
    GlobalState merged = Merge::mergeIncoming({owner_.state(), incoming});
    // An equal merge is not set again, but the book is still written, with no key filter.
    if (merged == owner_.state()) {
        writeUnchanged(std::nullopt);
        return;
    }
    store(std::move(merged));
}

void ReceivedState::writeUnchanged(const std::optional<LineKeys>& named) {
    const bool landed = store_.database.sync([&state = owner_.state(), &named](BookDatabase& book) {
        return book.storeBook(state, named);
    });
    if (landed)
        store_.lastSavedAt = stamp_();
}

void ReceivedState::putBack(const std::set<std::string>& paths, const GlobalState& held) {
    store(MassDeletion::putBack(paths, owner_.state(), held));
}

void ReceivedState::store(GlobalState next) {
    // A copy, since setState replaces the state that the changed events are later compared with.
    const GlobalState previous = owner_.state();
    owner_.setState(next);
    store_.database.saveBook(std::move(next));
    store_.lastSavedAt = stamp_();
    if (syncCopies_)
        syncCopies_(ChangeWrapper::changedEventIds(previous, owner_.state()));
}

} // namespace norvalle
