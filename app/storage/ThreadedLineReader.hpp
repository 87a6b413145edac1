#pragma once

// Book lines read into a state with their decoding spread over worker threads.

#include "core/journal/LineReader.hpp"
#include "core/records/GlobalState.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace norvalle {

// Reads what LineReader reads from the same lines, with the same records, replacements,
// diagnostic lines and errors, whatever the number of workers. The calling thread
// copies the lines into chunks, and decodes chunks itself only where it would otherwise
// wait; workers decode whole chunks (LineReader::decode), and the chunks are added to
// the one LineReader strictly in the lines' order, one chunk at a time, by whichever
// thread finds the next chunk decoded. A book that fits in one chunk is read on the
// calling thread and starts no worker. One thread calls every member.
class ThreadedLineReader {
public:
    static constexpr std::size_t defaultLinesPerChunk = 512;
    // Two workers, or one where the machine runs one thread at a time.
    static unsigned defaultWorkerCount();

    explicit ThreadedLineReader(unsigned workers = defaultWorkerCount(),
                                std::size_t linesPerChunk = defaultLinesPerChunk);
    // A reader whose lines that do not read are met as `unread` says.
    explicit ThreadedLineReader(LineReader::UnreadLines unread,
                                unsigned workers = defaultWorkerCount(),
                                std::size_t linesPerChunk = defaultLinesPerChunk);
    // Stops the workers, dropping what is not added yet.
    ~ThreadedLineReader();
    ThreadedLineReader(const ThreadedLineReader&) = delete;
    ThreadedLineReader& operator=(const ThreadedLineReader&) = delete;

    // Copies the line; while the workers are far behind, decodes with them.
    void add(std::string_view key, std::string_view text);
    // Waits until every line given is added; throws what adding them threw, as
    // LineReader::add would have at that line. What the workers freed while decoding
    // (chunks, parsed values) stays in their own malloc arenas, where no other thread's
    // allocations go: the caller gives its pages back (programHeap::releaseFreedPages)
    // when the time that takes can be spared.
    void finish();
    // After finish: LineReader::state.
    GlobalState state() &&;
    // After state(): LineReader::unreadKeys.
    const std::vector<std::string>& unreadKeys() const { return reader_.unreadKeys(); }

private:
    struct Chunk;

    void startWorker();
    // Under the lock: hands the chunk being filled to the workers.
    void handOutCurrent();
    void submitCurrent();
    void work(std::stop_token stop);
    // Under `lock`, on the calling thread: returns once done() holds, decoding
    // meanwhile the chunks that no worker has taken.
    template <class Done> void helpUntil(std::unique_lock<std::mutex>& lock, Done done);
    // Under `lock`, which it releases while decoding: decodes a chunk taken from the
    // undecoded ones, then adds the decoded chunks at the front unless another thread
    // is adding.
    void decodeTaken(Chunk& chunk, std::unique_lock<std::mutex>& lock);
    // Under `lock`, by the one thread that adds: adds the decoded chunks at the front,
    // unlocking while it adds each.
    void addDecodedChunks(std::unique_lock<std::mutex>& lock);
    void addDecoded(Chunk& chunk);
    static void decode(Chunk& chunk);
    static void growOwnArena();

    const unsigned workerCount_;
    const std::size_t linesPerChunk_;
    // Used by one thread at a time: the one that adds (isAdding_), else the calling
    // thread.
    LineReader reader_;
    std::unique_ptr<Chunk> current_;
    // Set once lines need no more reading: a text failed, or adding threw.
    std::atomic<bool> skipsLines_ = false;

    std::mutex mutex_;
    // Every chunk handed out and not added yet, in the lines' order.
    std::deque<std::unique_ptr<Chunk>> inFlight_;
    // Those no worker has taken yet.
    std::deque<Chunk*> undecoded_;
    std::vector<std::unique_ptr<Chunk>> spares_;
    // Whether a thread is adding chunks.
    bool isAdding_ = false;
    std::exception_ptr failure_;
    std::condition_variable_any workArrived_;
    std::condition_variable chunkAdded_;
    // Declared last: the workers stop before what they use goes.
    std::vector<std::jthread> workers_;
};

} // namespace norvalle
