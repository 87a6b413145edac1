#pragma once

#include "app/storage/UserDefaults.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace norvalle {

// Flushes the user defaults on a thread of its own, so that the window's thread never
// waits for their disk: a quit asks for a flush, then looks whether it has returned as
// its event loop turns. A flush held by a disk that does not answer keeps the thread as
// long as the disk does; the destructor waits for it, so the program ends without
// destructors when it quits without waiting for that disk.
class DefaultsFlusher {
public:
    using Ticket = std::uint64_t;

    explicit DefaultsFlusher(UserDefaults& defaults) : defaults_(defaults) {}
    // Ends the thread once the flushes asked for have returned.
    ~DefaultsFlusher();
    DefaultsFlusher(const DefaultsFlusher&) = delete;
    DefaultsFlusher& operator=(const DefaultsFlusher&) = delete;

    // Asks for a flush of every change made so far and returns at once.
    Ticket request();
    // Whether a flush asked for by `ticket`, or later, has returned.
    bool hasFlushed(Ticket ticket) const;

private:
    void run();

    UserDefaults& defaults_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Ticket requested_ = 0;
    Ticket flushed_ = 0;
    bool ending_ = false;
    // Started at the first request.
    std::thread thread_;
};

} // namespace norvalle
