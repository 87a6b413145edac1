#pragma once

// Notices that the wall clock jumped: set by hand or by time sync, or stepped when the
// machine woke. A wait for a wall time made on the boot clock must then be measured
// again.

#include <functional>

namespace norvalle {

class WallClockJumps {
public:
    virtual ~WallClockJumps() = default;

    // Replaces the one listener; an empty one stops the notices. Called from the event
    // loop, after the jump.
    virtual void setListener(std::function<void()> listener) = 0;
};

} // namespace norvalle
