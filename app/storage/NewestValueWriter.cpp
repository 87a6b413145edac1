// A writer thread that writes the newest of the values handed to it.
#include "app/storage/NewestValueWriter.hpp"

namespace norvalle {

NewestValueWriter::NewestValueWriter(Write write)
    : write_(std::move(write)), thread_([this] { run(); }) {}

NewestValueWriter::~NewestValueWriter() {
    {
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
        ++handed_;
    }
    changed_.notify_all();
}

void NewestValueWriter::flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t handedSoFar = handed_;
    changed_.wait(lock, [&] { return written_ >= handedSoFar; });
}

void NewestValueWriter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // A value still waiting is written before the thread ends.
        if (!waiting_)
            return;
        const JSONValue value = std::move(*waiting_);
        waiting_.reset();
        const std::uint64_t covers = handed_;
        lock.unlock();
        write_(value);
        lock.lock();
        written_ = covers;
        changed_.notify_all();
    }
}

} // namespace norvalle
