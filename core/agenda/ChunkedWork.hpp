#pragma once

// Work over the things of a listing spread on several threads: the things are cut
// into chunks of consecutive indexes, which workers take in turn, so that each
// chunk's result can be kept in its own slot and joined in order afterwards.

#include <cstddef>
#include <functional>

namespace norvalle::Engine {

// How many threads a listing may use and how many things each takes at a time.
struct ListingThreads {
    // 0: the machine's hardware threads.
    std::size_t threads = 0;
    // 0: a size picked from the count and the threads.
    std::size_t chunk = 0;
};

class ChunkedWork {
public:
    // Fewer things than this per thread are not worth a thread of their own.
    static constexpr std::size_t thingsPerThread = 256;

    ChunkedWork(std::size_t count, ListingThreads threads);

    std::size_t chunkCount() const { return chunkCount_; }
    std::size_t workerCount() const { return workerCount_; }

    // Calls work(worker, chunk, begin, end) once for every chunk, on workerCount()
    // threads (the calling one among them); a worker's calls follow one another. The
    // first exception thrown stops the workers taking chunks and is thrown again
    // once all have stopped.
    void run(const std::function<void(std::size_t worker, std::size_t chunk, std::size_t begin,
                                      std::size_t end)>& work) const;

private:
    std::size_t count_;
    std::size_t chunkSize_;
    std::size_t chunkCount_;
    std::size_t workerCount_;
};

} // namespace norvalle::Engine
