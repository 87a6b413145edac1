/*
 * Runs split work on several threads and checks that each index and each chunk is handled exactly
 * once, by the expected number of workers, and that an exception thrown inside a chunk comes out
 * of `run`. The counters are atomic because workers may raise them at the same time.
 */
#include "core/base/ChunkedWork.hpp"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace norvalle {
namespace {

TEST(ChunkedWork, CoversEveryIndexOnceOnAtMostTheThreadsAsked) {
    const struct {
        std::size_t count;
        WorkThreads threads;
        // Ten indexes with {8, 3} give 4 workers, ten thirds rounded up, while {8, 1} reaches all
        // 8. A single index gets one worker however many are allowed.
        std::size_t workers;
    } cases[] = {
        {1, {8, 0}, 1},    {10, {8, 1}, 8},   {10, {8, 3}, 4},
        {1000, {1, 0}, 1}, {1000, {3, 0}, 3}, {255, {}, 1},
    };
    for (const auto& each : cases) {
        const ChunkedWork work(each.count, each.threads, 256);
        EXPECT_EQ(work.workerCount(), each.workers) << each.count;
        std::vector<std::atomic<int>> seen(each.count);
        std::vector<std::atomic<int>> chunksSeen(work.chunkCount());
        work.run([&](std::size_t worker, std::size_t chunk, std::size_t begin, std::size_t end) {
            // A failed assertion leaves only this callback, so the chunk's counters stay at zero
            // and the checks after `run` fail too.
            ASSERT_LT(worker, work.workerCount());
            ++chunksSeen[chunk];
            for (std::size_t index = begin; index < end; ++index) {
                ++seen[index];
            }
        });
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const auto& n) { return n == 1; }));
        EXPECT_TRUE(std::all_of(chunksSeen.begin(), chunksSeen.end(),
                                [](const auto& n) { return n == 1; }));
    }
}

TEST(ChunkedWork, TheFirstFailureReachesTheCaller) {
    // The last argument of 1 keeps the chunks small enough for a chunk 42 to exist among 100
    // indexes.
    const ChunkedWork work(100, WorkThreads{4, 1}, 1);
    EXPECT_THROW(work.run([](std::size_t, std::size_t chunk, std::size_t, std::size_t) {
        if (chunk == 42) {
            throw std::runtime_error("chunk 42");
        }
    }),
                 std::runtime_error);
}

} // namespace
} // namespace norvalle
