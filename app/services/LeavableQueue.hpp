#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace norvalle {

// A serial work queue on a thread of its own that its owner may leave behind. Items run
// one at a time, in the order queued. Ending the queue drops the items still waiting and
// waits a bounded time for the one under way: an item stuck inside a library call is
// left to finish alone, so that its owner (and the program) never waits on it without
// end. Whatever an item uses must therefore be owned by the item itself.
class LeavableQueue {
public:
    // How long ending the queue waits for the item under way.
    static constexpr std::chrono::milliseconds patience{1000};

    LeavableQueue();
    ~LeavableQueue();
    LeavableQueue(const LeavableQueue&) = delete;
    LeavableQueue& operator=(const LeavableQueue&) = delete;

    // Queues the item and returns at once.
    void async(std::function<void()> item);

    // Whether a queue of this process was ended while an item was still under way, and
    // its thread may still be running: the program then ends without running the
    // destructors of its globals, which that thread may still use.
    static bool leftSomethingBehind();

private:
    struct Shared;
    static void run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
};

} // namespace norvalle
