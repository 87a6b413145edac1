#pragma once

#include "core/json/JSONValue.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace norvalle {

// Writes the values handed to it on a thread of its own, so that whoever hands them
// never waits for the disk. Writes run one at a time, in the order the values were
// handed; a value that waits is replaced by a newer one handed meanwhile, so only the
// newest is written and an older value is never written after a newer one. A value
// whose write fails is written again after `retryDelay`, at the next flush, and before
// the thread ends, unless a newer value takes its place: a disk that was full or
// failing for a while loses nothing that was handed.
class NewestValueWriter {
public:
    static constexpr std::chrono::milliseconds defaultRetryDelay{3000};

    // `write` runs on the writer's thread and says whether the value landed; it must
    // not throw nor call back into the writer.
    using Write = std::function<bool(const JSONValue& value)>;

    explicit NewestValueWriter(Write write,
                               std::chrono::milliseconds retryDelay = defaultRetryDelay);
    // Writes the value still waiting, if any (once more if its write failed), then ends
    // the thread.
    ~NewestValueWriter();
    NewestValueWriter(const NewestValueWriter&) = delete;
    NewestValueWriter& operator=(const NewestValueWriter&) = delete;

    // Queues `value` for writing in place of any value still waiting; returns at once.
    void hand(JSONValue value);
    // Returns once every value handed before the call is written, or its write failed,
    // or it was replaced by a newer one that is; a value waiting for its retry is tried
    // again at once.
    void flush();
    // How many values were handed so far: a ticket for hasWritten.
    std::uint64_t handed() const;
    // Whether the value handed as `ticket` (or a newer one) was written or its write
    // failed; never waits.
    bool hasWritten(std::uint64_t ticket) const;

private:
    using Clock = std::chrono::steady_clock;

    void run();
    // Under the lock: whether the waiting value is due for a write.
    bool writeDue() const;

    Write write_;
    const std::chrono::milliseconds retryDelay_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<JSONValue> waiting_;
    // When the waiting value is one whose write failed: when it is tried again.
    std::optional<Clock::time_point> retryAt_;
    std::uint64_t handed_ = 0;   // values handed so far
    std::uint64_t written_ = 0;  // how many of them the last finished write covers
    std::uint64_t attempts_ = 0; // writes finished, landed or not
    bool stopping_ = false;
    // Last: started once everything it uses is made.
    std::thread thread_;
};

} // namespace norvalle
