#pragma once

// The copy of the model's state that the sync driver reads: made by the state's readers
// (StateReaders.hpp) on a thread of their own, once per state revision, and shared by
// every ask at that revision. Its holders read it where they run, off the interface
// thread; the last of them frees it there.

#include "app/model/state/StateReaders.hpp"
#include "app/sync/SyncDriver.hpp"

#include <cstdint>
#include <future>
#include <memory>

namespace norvalle {

class StateCopy {
public:
    using Shared = SyncDriver::StateCopy;

    explicit StateCopy(StateReaders& readers) : readers_(readers) {}

    // The copy of `state` as it stands at `revision`: the one under way or made at that
    // revision, else a new one. When no thread can be started, copied here.
    Shared of(const GlobalState& state, std::int64_t revision);
    // Lets the kept copy go, off this thread. Call when the state changes.
    void forget();

private:
    StateReaders& readers_;
    Shared copy_;
    std::int64_t revision_ = -1;
};

} // namespace norvalle
