#pragma once

#include "core/json/JSONValue.hpp"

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
// newest is written and an older value is never written after a newer one.
class NewestValueWriter {
public:
    // `write` runs on the writer's thread; it must not throw nor call back into the
    // writer.
    using Write = std::function<void(const JSONValue& value)>;

    explicit NewestValueWriter(Write write);
    // Writes the value still waiting, if any, then ends the thread.
    ~NewestValueWriter();
    NewestValueWriter(const NewestValueWriter&) = delete;
    NewestValueWriter& operator=(const NewestValueWriter&) = delete;

    // Queues `value` for writing in place of any value still waiting; returns at once.
    void hand(JSONValue value);
    // Returns once every value handed before the call is written, or replaced by a
    // newer one that is.
    void flush();

private:
    void run();

    Write write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<JSONValue> waiting_;
    std::uint64_t handed_ = 0;  // values handed so far
    std::uint64_t written_ = 0; // how many of them the last finished write covers
    bool stopping_ = false;
    // Last: started once everything it uses is made.
    std::thread thread_;
};

} // namespace norvalle
