#pragma once

// The model's verdict on whether its state is in the form a merge leaves it
// (core/journal/SettledState.hpp), kept per state revision. A state set whole is walked
// for its verdict by the state's readers (StateReaders.hpp), on a thread of its own, so
// that the interface thread never waits on a walk of the whole state.

#include "app/model/state/StateReaders.hpp"

#include <cstdint>
#include <future>
#include <optional>

namespace norvalle {

class SettledVerdict {
public:
    explicit SettledVerdict(StateReaders& readers) : readers_(readers) {}
    SettledVerdict(const SettledVerdict&) = delete;
    SettledVerdict& operator=(const SettledVerdict&) = delete;

    // Starts telling the verdict of `state`, set whole as `revision`, off this thread.
    // `state` is read there until the readers' await() returns and must not change
    // before. When no thread can be started, the verdict stays unknown.
    void walk(const GlobalState& state, std::int64_t revision);
    // Waits for a walk under way, whose verdict is then kept.
    void await();

    // The verdict kept for `revision`, once a walk under way ended; none when the kept
    // verdict is of another revision.
    std::optional<bool> of(std::int64_t revision);
    // Keeps `settled` as the verdict of `revision`.
    void keep(std::int64_t revision, bool settled);
    // Keeps no verdict.
    void forget();

private:
    StateReaders& readers_;
    std::shared_future<bool> walk_;
    std::int64_t walkRevision_ = -1;
    bool settled_ = false;
    std::int64_t revision_ = -1;
};

} // namespace norvalle
