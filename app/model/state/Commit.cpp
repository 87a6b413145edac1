// Running one commit: stamp, body, local write, state, book, save time, sync notice.
#include "app/model/state/Commit.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/records/LocalWrite.hpp"

namespace norvalle {
namespace {

// The book line keys whose record, opaque record or tombstone differs.
LineKeys touchedKeys(const GlobalState& previous, const GlobalState& next) {
    // Removed lines count as touched too, so that the owner, the book write and the change record
    // all hear of them.
    auto changes = BookLine::keyChanges(previous, next);
    LineKeys keys = std::move(changes.changed);
    keys.merge(changes.removed);
    return keys;
}

} // namespace

Commit::Commit(StateOwner& owner, StateStore& store, DeviceEntryStage& stage, WallClock clock,
               LocalChangeNotice& changes, Written written)
    : owner_(owner), store_(store), stage_(stage), clock_(std::move(clock)), changes_(changes),
      written_(std::move(written)) {}

std::string Commit::stamp() const {
    return modelStamp(clock_(), store_.clockOffset);
}

void Commit::operator()(const Body& body) {
    GlobalState edited = owner_.stateToWrite();
    // Read once, so that all the body stamps in this commit starts from the same moment.
    const std::string now = stamp();
    const std::string& deviceId = store_.deviceId;
    body(edited, now, deviceId);

    const GlobalState& previous = owner_.state();
    GlobalState next = LocalWrite::apply(edited, previous, now, deviceId);
    const LineKeys keys = touchedKeys(previous, next);
    // previous is only a reference, so the old lines are copied out before setState replaces the
    // state.
    GlobalState before = restricted(previous, keys);
    owner_.setState(std::move(next), keys);
    finish(owner_.state(), before, keys);
}

void Commit::operator()(const ScopedBody& scoped) {
    // The comparison below sets these lines against their edited copy, so its cost follows the
    // scope and not the size of the state.
    const GlobalState previous = restricted(owner_.stateToWrite(), scoped.scope);
    GlobalState edited = previous;
    const std::string now = stamp();
    const std::string& deviceId = store_.deviceId;
    scoped.body(edited, now, deviceId);

    GlobalState next = LocalWrite::apply(edited, previous, now, deviceId);
    LineKeys keys = touchedKeys(previous, next);
    // With a scope of line a and a body that writes a and b, b shows up as touched because
    // previous lacks it. Its key is dropped here, so b reaches neither the state nor the book.
    std::erase_if(keys, [&](const std::string& key) { return !scoped.scope.contains(key); });
    // next holds only the scoped lines, so they are copied into the state one by one; setting next
    // as the state would lose the rest.
    owner_.editState(keys, [&](GlobalState& state) {
        for (const std::string& key : keys)
            copyLine(state, key, next);
    });
    // The partial next is enough: finish narrows it to the changed keys, and takes the whole state
    // from the owner when the book wants that.
    finish(next, previous, keys);
}

void Commit::finish(const GlobalState& next, const GlobalState& before, const LineKeys& changed) {
    // After a failed write the book needs the whole state to find what it lacks.
    if (store_.database.wantsWholeState())
        store_.database.saveBook(owner_.state(), changed, stage_.take());
    else
        store_.database.saveChanges(restricted(next, changed), changed, stage_.take());
    // A second reading of the clock, so it can be later than the stamp the records carry.
    store_.lastSavedAt = stamp();
    changes_.noteChange();
    // Called once the owner holds the new state, so a listener that reads it sees the commit's
    // result.
    if (written_)
        written_(before, changed);
}

} // namespace norvalle
