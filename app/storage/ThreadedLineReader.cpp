#include "app/storage/ThreadedLineReader.hpp"

#include "app/storage/ProgramHeap.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace norvalle {

// The lines of one chunk, copied one after another into one buffer, and what they
// decode to.
struct ThreadedLineReader::Chunk {
    struct Line {
        std::size_t keyEnd;
        std::size_t textEnd;
    };
    std::string bytes;
    std::vector<Line> lines;
    std::vector<LineReader::DecodedLine> decoded;
    // What decoding the line after the decoded ones threw, if anything.
    std::exception_ptr failure;
    // Set under the reader's mutex.
    bool isDecoded = false;

    // Keeps the buffers of the lines for the next chunk, and frees what they decoded
    // to, in the arena of the worker that decoded them, which the next records use.
    void clear() {
        bytes.clear();
        lines.clear();
        decoded = std::vector<LineReader::DecodedLine>();
        failure = nullptr;
        isDecoded = false;
    }
};

unsigned ThreadedLineReader::defaultWorkerCount() {
    // Two keep up with the calling thread's walk over the lines. Each worker more decodes
    // into a malloc arena of its own, whose fresh pages cost more than its decoding saves:
    // with eight, a book of 60,000 lines read 20 ms slower and held 18 MB more.
    constexpr unsigned enough = 2;
    return std::clamp(std::thread::hardware_concurrency(), 1u, enough);
}

ThreadedLineReader::ThreadedLineReader(unsigned workers, std::size_t linesPerChunk)
    : ThreadedLineReader(LineReader::UnreadLines::failTheRead, workers, linesPerChunk) {}

ThreadedLineReader::ThreadedLineReader(LineReader::UnreadLines unread, unsigned workers,
                                       std::size_t linesPerChunk)
    : workerCount_(std::max(1u, workers)), linesPerChunk_(std::max<std::size_t>(1, linesPerChunk)),
      reader_(unread), current_(std::make_unique<Chunk>()) {}

ThreadedLineReader::~ThreadedLineReader() {
    for (auto& worker : workers_)
        worker.request_stop();
}

void ThreadedLineReader::add(std::string_view key, std::string_view text) {
    // LineReader skips every line after a text that failed; after an error nothing
    // more is added.
    if (skipsLines_.load(std::memory_order_relaxed))
        return;
    Chunk& chunk = *current_;
    chunk.bytes.append(key).append(text);
    chunk.lines.push_back({chunk.bytes.size() - text.size(), chunk.bytes.size()});
    if (chunk.lines.size() == linesPerChunk_)
        submitCurrent();
}

// One more worker per chunk handed out, up to the count: a book of a few chunks starts
// no more threads than it can keep busy.
void ThreadedLineReader::startWorker() {
    if (workers_.capacity() == 0)
        workers_.reserve(workerCount_);
    workers_.emplace_back([this](std::stop_token stop) { work(std::move(stop)); });
}

void ThreadedLineReader::handOutCurrent() {
    undecoded_.push_back(current_.get());
    inFlight_.push_back(std::move(current_));
    workArrived_.notify_one();
}

void ThreadedLineReader::submitCurrent() {
    if (workers_.size() < workerCount_)
        startWorker();
    const std::size_t handedBytes = current_->bytes.size();
    std::unique_lock lock(mutex_);
    handOutCurrent();
    if (spares_.empty()) {
        // Room for what the chunk just handed out held: growing a buffer of this size
        // copies it and touches new pages several times over.
        current_ = std::make_unique<Chunk>();
        current_->bytes.reserve(handedBytes + handedBytes / 8);
        current_->lines.reserve(linesPerChunk_);
    } else {
        current_ = std::move(spares_.back());
        spares_.pop_back();
    }
    // A chunk for every worker and a few waiting keep them busy; more would only hold
    // their lines in memory.
    const std::size_t inFlightAtMost = static_cast<std::size_t>(workerCount_) + 2;
    helpUntil(lock, [&] { return inFlight_.size() <= inFlightAtMost; });
}

void ThreadedLineReader::finish() {
    if (workers_.empty()) {
        // The whole book is one chunk: no thread is worth starting.
        decode(*current_);
        addDecoded(*current_);
        current_->clear();
        return;
    }
    std::unique_lock lock(mutex_);
    if (!current_->lines.empty())
        handOutCurrent();
    helpUntil(lock, [&] { return inFlight_.empty() && !isAdding_; });
    if (failure_)
        std::rethrow_exception(failure_);
    spares_.clear();
}

// A worker allocates from a malloc arena of its own, which glibc grows one page per
// system call as it fills: taking blocks just under the mmap threshold and giving them
// back at once grows it in a few calls. Its pages are touched only as records fill them,
// in huge pages where the program's heap is advised for them.
void ThreadedLineReader::growOwnArena() {
#ifdef __GLIBC__
    constexpr std::size_t blockBytes = 120 * 1024;
    // Before the blocks' headers touch its pages.
    programHeap::adviseOwnHeap();
    std::array<void*, 40> blocks{};
    for (void*& block : blocks) {
        block = std::malloc(blockBytes);
        // Kept from being folded away with its free.
        asm volatile("" : : "r"(block) : "memory");
    }
    for (void* block : blocks)
        std::free(block);
#endif
}

GlobalState ThreadedLineReader::state() && {
    return std::move(reader_).state();
}

void ThreadedLineReader::work(std::stop_token stop) {
    growOwnArena();
    while (true) {
        Chunk* chunk = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Stopped, the reader drops what is left.
            if (!workArrived_.wait(lock, stop, [&] { return !undecoded_.empty(); }) ||
                stop.stop_requested())
                return;
            chunk = undecoded_.front();
            undecoded_.pop_front();
            decodeTaken(*chunk, lock);
        }
    }
}

// Rather than wait for busy workers, the calling thread decodes what they have not
// taken yet.
template <class Done>
void ThreadedLineReader::helpUntil(std::unique_lock<std::mutex>& lock, Done done) {
    while (!done()) {
        if (undecoded_.empty()) {
            chunkAdded_.wait(lock);
            continue;
        }
        Chunk* chunk = undecoded_.front();
        undecoded_.pop_front();
        decodeTaken(*chunk, lock);
    }
}

void ThreadedLineReader::decodeTaken(Chunk& chunk, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    // A chunk after a failure would be dropped unread.
    if (!skipsLines_.load(std::memory_order_relaxed))
        decode(chunk);
    lock.lock();
    chunk.isDecoded = true;
    if (!isAdding_)
        addDecodedChunks(lock);
}

void ThreadedLineReader::addDecodedChunks(std::unique_lock<std::mutex>& lock) {
    isAdding_ = true;
    while (!inFlight_.empty() && inFlight_.front()->isDecoded) {
        std::unique_ptr<Chunk> front = std::move(inFlight_.front());
        inFlight_.pop_front();
        const bool dropped = failure_ != nullptr;
        lock.unlock();
        std::exception_ptr thrown;
        if (!dropped) {
            try {
                addDecoded(*front);
            } catch (...) {
                thrown = std::current_exception();
            }
        }
        if (thrown || reader_.hasFailed())
            skipsLines_ = true;
        front->clear();
        lock.lock();
        if (thrown)
            failure_ = thrown;
        spares_.push_back(std::move(front));
        chunkAdded_.notify_all();
    }
    isAdding_ = false;
    chunkAdded_.notify_all();
}

void ThreadedLineReader::addDecoded(Chunk& chunk) {
    const std::string_view bytes(chunk.bytes);
    std::size_t start = 0;
    for (std::size_t index = 0; index < chunk.decoded.size(); ++index) {
        const Chunk::Line& line = chunk.lines[index];
        reader_.add(bytes.substr(start, line.keyEnd - start), std::move(chunk.decoded[index]));
        start = line.textEnd;
    }
    // LineReader would not have decoded the line that threw once a text had failed.
    if (chunk.failure && !reader_.hasFailed())
        std::rethrow_exception(chunk.failure);
}

void ThreadedLineReader::decode(Chunk& chunk) {
    chunk.decoded.reserve(chunk.lines.size());
    const std::string_view bytes(chunk.bytes);
    std::size_t start = 0;
    try {
        for (const Chunk::Line& line : chunk.lines) {
            chunk.decoded.push_back(
                LineReader::decode(bytes.substr(start, line.keyEnd - start),
                                   bytes.substr(line.keyEnd, line.textEnd - line.keyEnd)));
            start = line.textEnd;
        }
    } catch (...) {
        chunk.failure = std::current_exception();
    }
}

} // namespace norvalle
