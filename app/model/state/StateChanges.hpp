#pragma once

// The line keys the model's state wrote, by revision, so that the sync driver can be
// told what changed since a revision it saw instead of comparing whole states. Each key
// is kept once, with the last revision that wrote it; memory stays within `keyBound`
// keys whether or not anyone asks.

#include "app/model/state/StateOwner.hpp"
#include "app/sync/SyncDriver.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace norvalle {

class StateChanges {
public:
    // Beyond this many keys written since a revision, comparing whole states costs no
    // more than telling the keys: the writes are then no longer told apart.
    static constexpr std::size_t keyBound = 4096;

    // The state as `revision` wrote the lines under `keys` and no other. Revisions are
    // noted in order, none below the one before.
    void noteEdit(std::int64_t revision, const LineKeys& keys);
    // The state as `revision` was set whole: what it wrote is not known.
    void noteWhole(std::int64_t revision);

    // The keys written at any revision after `revision`: empty when it is the last one
    // noted; none when a whole set or more than `keyBound` keys lie after it, when what
    // is kept no longer reaches back to it, or when it lies ahead of the last noted.
    // An ask forgets what lies at or before `revision`: asks at an earlier revision
    // then have no keys.
    std::optional<LineKeys> since(std::int64_t revision);
    // What the sync driver is told of `state`, now at `revision`: with a revision it
    // saw, the keys written since (as since() gives them) and the state's lines under
    // them.
    SyncDriver::LinesSince linesSince(const GlobalState& state, std::int64_t revision,
                                      std::optional<std::int64_t> seen);

private:
    // Forgets every key: the writes of `revision` and before are no longer told.
    void forgetThrough(std::int64_t revision);

    // Line key to the last revision that wrote it.
    std::map<std::string, std::int64_t> lastWritten_;
    // Every write after this revision is in lastWritten_ (or was forgotten by an ask).
    std::int64_t knownAfter_ = 0;
    // The last revision noted.
    std::int64_t latest_ = 0;
};

} // namespace norvalle
