#pragma once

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
// through the owner's setter, queues the book write of the keys that changed, sets
// the store's lastSavedAt and tells the sync driver. A body that changes nothing
// still stores, writes, and counts as a change. Undo is the change wrapper's business.
class Commit {
public:
    using Body = std::function<void(GlobalState& edited, const std::string& stamp,
                                    const std::string& deviceId)>;

    Commit(StateOwner& owner, StateStore& store, WallClock clock, LocalChangeNotice& changes);

    void operator()(const Body& body);

    // The current time moved by the store's clock offset, in the stamp form.
    std::string stamp() const;

private:
    StateOwner& owner_;
    StateStore& store_;
    WallClock clock_;
    LocalChangeNotice& changes_;
};

} // namespace norvalle
