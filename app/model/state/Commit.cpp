// Running one commit: stamp, body, local write, state, book, save time, sync notice.
#include "app/model/state/Commit.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "core/journal/BookLine.hpp"
#include "core/records/LocalWrite.hpp"

namespace norvalle {
namespace {

// The book line keys whose record, opaque record or tombstone differs.
BookDatabase::TouchedKeys touchedKeys(const GlobalState& previous, const GlobalState& next) {
    auto changes = BookLine::keyChanges(previous, next);
    BookDatabase::TouchedKeys keys = std::move(changes.changed);
    keys.merge(changes.removed);
    return keys;
}

} // namespace

Commit::Commit(StateOwner& owner, StateStore& store, WallClock clock, LocalChangeNotice& changes)
    : owner_(owner), store_(store), clock_(std::move(clock)), changes_(changes) {}

std::string Commit::stamp() const {
    return modelStamp(clock_(), store_.clockOffset);
}

void Commit::operator()(const Body& body) {
    GlobalState edited = owner_.state();
    const std::string now = stamp();
    const std::string& deviceId = store_.deviceId;
    body(edited, now, deviceId);

    const GlobalState& previous = owner_.state();
    GlobalState next = LocalWrite::apply(edited, previous, now, deviceId);
    auto keys = touchedKeys(previous, next);
    owner_.setState(next);
    store_.database.saveBook(std::move(next), std::move(keys));
    store_.lastSavedAt = stamp();
    changes_.noteChange();
}

} // namespace norvalle
