/*
 * Runs the flushes on one worker thread, with two counters under the mutex: requests raise one,
 * and the worker brings the other up to it.
 */
#include "app/shell/DefaultsFlusher.hpp"

namespace norvalle {

DefaultsFlusher::~DefaultsFlusher() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

DefaultsFlusher::Ticket DefaultsFlusher::request() {
    Ticket ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = ++requested_;
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return ticket;
}

bool DefaultsFlusher::hasFlushed(Ticket ticket) const {
    const std::lock_guard lock(mutex_);
    return flushed_ >= ticket;
}

void DefaultsFlusher::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || requested_ > flushed_; });
        // Reached with nothing outstanding only when ending, so flushes already asked for still
        // run before the thread leaves.
        if (requested_ == flushed_)
            return;
        // Covers every request made before it begins.
        const Ticket covered = requested_;
        // Released during the flush, so that request() and hasFlushed() never wait for the disk.
        // If tickets 2 and 3 arrive while 1 is flushed, the next round covers both.
        lock.unlock();
        defaults_.flush();
        lock.lock();
        flushed_ = covered;
    }
}

} // namespace norvalle
