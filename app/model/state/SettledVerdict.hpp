#pragma once

// The model's verdict on whether its state is in the form a merge leaves it
// (core/journal/SettledState.hpp), kept per state revision. A state set whole is walked
// for its verdict on a thread of its own, so that the interface thread never waits on a
// walk of the whole state: the state is only read there, and the model awaits the walk
// before it changes the state.

#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <future>
#include <optional>

namespace norvalle {

class SettledVerdict {
public:
    SettledVerdict() = default;
    // Awaits a walk under way, which reads a state this object does not own.
    ~SettledVerdict();
    SettledVerdict(const SettledVerdict&) = delete;
    SettledVerdict& operator=(const SettledVerdict&) = delete;

    // Starts telling the verdict of `state`, set whole as `revision`, off this thread.
    // `state` is read there until await() returns and must not change before. When no
    // thread can be started, the verdict stays unknown.
    void walk(const GlobalState& state, std::int64_t revision);
    // Waits for a walk under way, whose verdict is then kept. Call before the walked
    // state changes or goes.
    void await();

    // The verdict kept for `revision`, once a walk under way ended; none when the kept
    // verdict is of another revision.
    std::optional<bool> of(std::int64_t revision);
    // Keeps `settled` as the verdict of `revision`.
    void keep(std::int64_t revision, bool settled);
    // Keeps no verdict.
    void forget();

private:
    std::future<bool> walk_;
    std::int64_t walkRevision_ = -1;
    bool settled_ = false;
    std::int64_t revision_ = -1;
};

} // namespace norvalle
