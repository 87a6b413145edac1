#pragma once

namespace norvalle {

// Told of every local change of the synchronised state: the sync driver, which
// counts it and restarts its change timer.
class LocalChangeNotice {
public:
    virtual ~LocalChangeNotice() = default;

    virtual void noteChange() = 0;
};

} // namespace norvalle
