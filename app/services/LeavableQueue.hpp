#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// A serial work queue on a thread of its own that its owner may leave behind. Items run
// one at a time, in the order queued. Ending the queue drops the reads still waiting but
// runs the writes still waiting, and waits a bounded time for them and for the item under
// way: an item stuck inside a library call is left to finish alone, so that its owner
// (and the program) never waits on it without end. Whatever an item uses must therefore
// be owned by the item itself.
class LeavableQueue {
public:
    // How long ending the queue waits for a read under way.
    static constexpr std::chrono::milliseconds patience{1000};
    // How long ending the queue waits, in all, for the writes still queued or under way:
    // as long as a quit waits for the calendar passes.
    static constexpr std::chrono::milliseconds writesPatience{5000};

    explicit LeavableQueue(
        std::chrono::milliseconds writesPatience = LeavableQueue::writesPatience);
    // Ends the queue if end() did not.
    ~LeavableQueue();
    LeavableQueue(const LeavableQueue&) = delete;
    LeavableQueue& operator=(const LeavableQueue&) = delete;

    // Queues a read and returns at once; a read still waiting when the queue ends is
    // dropped.
    void async(std::function<void()> item);
    // Queues a write, named `what` for a diagnostic line, and returns at once; one still
    // waiting when the queue ends runs before the end.
    void asyncWrite(std::string what, std::function<void()> item);

    // Ends the queue as described above, waiting no later than `latest` where given (an
    // owner ending several queues waits for them together); the names of the writes not
    // done within the bound, dropped or still under way. Nothing is queued after it.
    std::vector<std::string>
    end(std::optional<std::chrono::steady_clock::time_point> latest = std::nullopt);

    // Whether a queue of this process was ended while an item was still under way, and
    // its thread may still be running: the program then ends without running the
    // destructors of its globals, which that thread may still use.
    static bool leftSomethingBehind();

private:
    struct Item;
    struct Shared;
    static void run(const std::shared_ptr<Shared>& shared);

    std::chrono::milliseconds writesPatience_;
    std::shared_ptr<Shared> shared_;
};

} // namespace norvalle
