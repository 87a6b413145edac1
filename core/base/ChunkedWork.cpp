#include "core/base/ChunkedWork.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace norvalle {

namespace {

// Chunks per worker when the size is picked: small enough that a slow chunk
// does not hold the others up, large enough that taking one costs little.
constexpr std::size_t chunksPerWorker = 8;

std::size_t dividedUp(std::size_t count, std::size_t by) {
    return (count + by - 1) / by;
}

} // namespace

ChunkedWork::ChunkedWork(std::size_t count, WorkThreads threads, std::size_t minimumPerThread)
    : count_(count) {
    std::size_t wanted = threads.threads;
    if (wanted == 0) {
        // Asked once: the C library reads the count from a file at each call.
        static const std::size_t processors =
            std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
        wanted = processors;
        wanted = std::min(
            wanted, std::max<std::size_t>(count / std::max<std::size_t>(minimumPerThread, 1), 1));
    }
    chunkSize_ = threads.chunk != 0
                     ? threads.chunk
                     : std::max<std::size_t>(dividedUp(count, wanted * chunksPerWorker), 1);
    chunkCount_ = dividedUp(count, chunkSize_);
    workerCount_ = std::max<std::size_t>(std::min(wanted, chunkCount_), 1);
}

void ChunkedWork::run(
    const std::function<void(std::size_t, std::size_t, std::size_t, std::size_t)>& work) const {
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto worker = [&](std::size_t self) {
        try {
            for (std::size_t chunk = nextChunk++; chunk < chunkCount_ && !failed;
                 chunk = nextChunk++) {
                const std::size_t begin = chunk * chunkSize_;
                work(self, chunk, begin, std::min(begin + chunkSize_, count_));
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) {
                failure = std::current_exception();
            }
            failed = true;
        }
    };
    {
        std::vector<std::jthread> others;
        others.reserve(workerCount_ - 1);
        for (std::size_t self = 1; self < workerCount_; ++self) {
            others.emplace_back(worker, self);
        }
        worker(0);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace norvalle
