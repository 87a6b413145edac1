#pragma once

#include "app/model/state/DeviceEntryStage.hpp"
#include "app/model/state/LocalChangeNotice.hpp"
#include "app/model/state/StateOwner.hpp"
#include "app/model/state/WallClock.hpp"
#include "app/storage/StateStore.hpp"

#include <functional>
#include <string>

namespace norvalle {

// The one way the model changes the synchronised state. A body edits a copy of the
// state and stamps what it writes with the stamp and the device identifier it is
// given; the commit settles those stamps by the local-write rules (a record written
// again within the same millisecond gets one millisecond more), stores the result
// through the owner, queues the book write of the keys that changed, sets the store's
// lastSavedAt and tells the sync driver. A body that changes nothing still stores,
// writes, and counts as a change. Undo is the change wrapper's business: it hears of
// each commit's changed lines through `written`.
//
// A scoped body names beforehand the line keys it reads and writes, and edits a copy
// of those lines only: its commit costs what it touches, however large the state. A
// plain body edits a copy of the whole state, and its commit compares both states and
// tells the owner the keys that differ.
//
// The book's device entries staged before the commit (the calendar writes the change
// asks for) are handed with its save, in the same transaction.
class Commit {
public:
    using Body = std::function<void(GlobalState& edited, const std::string& stamp,
                                    const std::string& deviceId)>;
    // A body that sees only the lines under `scope` (BookLine::restricted): whatever it
    // writes outside them is dropped.
    struct ScopedBody {
        LineKeys scope;
        Body body;
    };
    // Told after each commit of the lines it changed, with what they held before it.
    using Written = std::function<void(const GlobalState& before, const LineKeys& changed)>;

    Commit(StateOwner& owner, StateStore& store, DeviceEntryStage& stage, WallClock clock,
           LocalChangeNotice& changes, Written written = {});

    void operator()(const Body& body);
    void operator()(const ScopedBody& body);

    // The current time moved by the store's clock offset, in the stamp form.
    std::string stamp() const;

private:
    // The book write, save time, sync notice and change record after the state is set.
    void finish(const GlobalState& next, const GlobalState& before, const LineKeys& changed);

    StateOwner& owner_;
    StateStore& store_;
    DeviceEntryStage& stage_;
    WallClock clock_;
    LocalChangeNotice& changes_;
    Written written_;
};

} // namespace norvalle
