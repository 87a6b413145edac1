#pragma once

// Reads of a whole state on threads of their own (its settled verdict, a copy for the
// sync driver), so that the interface thread never waits on a walk of the whole state.
// The state is only read there: whoever changes or destroys it awaits the reads under
// way first. A read waits for nothing but itself, and what it yields is freed by its
// last holder, never by this object on the owner's thread.

#include "core/records/GlobalState.hpp"

#include <functional>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

namespace norvalle {

class StateReaders {
public:
    StateReaders() = default;
    // Awaits the reads under way and the letting go of results.
    ~StateReaders();
    StateReaders(const StateReaders&) = delete;
    StateReaders& operator=(const StateReaders&) = delete;

    // Starts `read` of `state` on a thread of its own. `state` must not change or go
    // before await() returns. None (an invalid future) when no thread can be started.
    template <class Result>
    std::shared_future<Result> read(const GlobalState& state,
                                    std::function<Result(const GlobalState&)> read) {
        std::promise<Result> promise;
        std::shared_future<Result> result = promise.get_future().share();
        try {
            underWay_.push_back(
                std::async(std::launch::async, [&state, read = std::move(read),
                                                promise = std::move(promise)]() mutable {
                    // Settled here, so that the result's last reference is not this
                    // task's, dropped with the task on the owner's thread.
                    std::promise<Result> settling = std::move(promise);
                    try {
                        settling.set_value(read(state));
                    } catch (...) {
                        settling.set_exception(std::current_exception());
                    }
                }));
        } catch (const std::system_error&) {
            return {};
        }
        return result;
    }

    // Waits for every read under way. Call before the read state changes or goes.
    void await();

    // Drops `result` on a thread of its own, where freeing it costs the owner nothing
    // when it is the last reference.
    template <class Result> void letGo(std::shared_future<Result> result) {
        if (!result.valid())
            return;
        forgetLetGo();
        try {
            lettingGo_.push_back(std::async(
                std::launch::async, [result = std::move(result)]() mutable { result = {}; }));
        } catch (const std::system_error&) {
            // No thread: dropped here.
        }
    }

private:
    // Forgets the letting go that ended.
    void forgetLetGo();

    std::vector<std::future<void>> underWay_;
    std::vector<std::future<void>> lettingGo_;
};

} // namespace norvalle
