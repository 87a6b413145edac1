// A writer thread that writes the newest of the values handed to it.
#include "app/storage/NewestValueWriter.hpp"

namespace norvalle {

NewestValueWriter::NewestValueWriter(Write write, std::chrono::milliseconds retryDelay)
    : write_(std::move(write)), retryDelay_(retryDelay), thread_([this] { run(); }) {}

NewestValueWriter::~NewestValueWriter() {
    {
        // Set under the lock, so that the thread cannot check its wait condition just before the
        // change and then sleep through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void NewestValueWriter::hand(JSONValue value) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(value);
        // A new value is due at once, even when the one it replaces was waiting out its delay.
        retryAt_.reset();
        ++handed_;
    }
    changed_.notify_all();
}

void NewestValueWriter::flush() {
    std::unique_lock lock(mutex_);
    if (retryAt_) {
        retryAt_ = Clock::now();
        const std::uint64_t attemptsSoFar = attempts_;
        changed_.notify_all();
        // Waits on `attempts_` because `written_` already counts the failed write: one value
        // handed and failed leaves both at 1, and the retry takes `attempts_` to 2.
        changed_.wait(lock, [&] { return attempts_ > attemptsSoFar; });
    }
    const std::uint64_t handedSoFar = handed_;
    changed_.wait(lock, [&] { return written_ >= handedSoFar; });
}

std::uint64_t NewestValueWriter::handed() const {
    std::lock_guard lock(mutex_);
    return handed_;
}

bool NewestValueWriter::hasWritten(std::uint64_t ticket) const {
    std::lock_guard lock(mutex_);
    return written_ >= ticket;
}

bool NewestValueWriter::writeDue() const {
    return waiting_ && (stopping_ || !retryAt_ || Clock::now() >= *retryAt_);
}

void NewestValueWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (retryAt_ && !stopping_) {
            // A flush brings the retry forward, a newer value or the end takes its place.
            const Clock::time_point retryAt = *retryAt_;
            changed_.wait_until(lock, retryAt, [this] {
                return stopping_ || !retryAt_ || Clock::now() >= *retryAt_;
            });
        } else {
            changed_.wait(lock, [this] { return waiting_ || stopping_; });
        }
        if (!writeDue()) {
            // A value still waiting is written before the thread ends.
            if (stopping_)
                return;
            continue;
        }
        // Read before the unlock: a stop that arrives during the write leaves this false, so the
        // loop goes round again for a value still waiting.
        const bool last = stopping_;
        JSONValue value = std::move(*waiting_);
        waiting_.reset();
        retryAt_.reset();
        // Taken under the same lock as the value, so it counts replaced ones too: with tickets 2,
        // 3 and 4 handed during write 1, the next write covers 4.
        const std::uint64_t covers = handed_;
        lock.unlock();
        const bool landed = write_(value);
        lock.lock();
        // Moves on after a failed write too, or a flush would hang for as long as the disk fails.
        written_ = covers;
        ++attempts_;
        // Put back only when nothing newer arrived while the lock was released.
        if (!landed && !waiting_ && !last) {
            waiting_ = std::move(value);
            retryAt_ = Clock::now() + retryDelay_;
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

} // namespace norvalle
