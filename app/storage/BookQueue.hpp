#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>

namespace norvalle {

// A serial work queue on its own thread: items run one at a time, in the order queued.
// Ending the queue runs every item already queued first.
class BookQueue {
public:
    BookQueue();
    ~BookQueue();
    BookQueue(const BookQueue&) = delete;
    BookQueue& operator=(const BookQueue&) = delete;

    // Queues the item and returns at once.
    void async(std::function<void()> item);
    // Runs `item` once the queue has had nothing to do for `rest`, in place of any item
    // given before that has not run; every item queued meanwhile starts the wait again.
    // Dropped when the queue ends.
    void afterRest(std::chrono::milliseconds rest, std::function<void()> item);

    // Queues the work; the future gives its value or its exception.
    template <class Work> auto submit(Work work) -> std::future<std::invoke_result_t<Work&>> {
        using Result = std::invoke_result_t<Work&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto future = task->get_future();
        async([task] { (*task)(); });
        return future;
    }

    // Runs the work on the queue and waits for it; run in place when called from the
    // queue itself, which would otherwise wait for itself.
    template <class Work> auto sync(Work work) -> std::invoke_result_t<Work&> {
        if (isCurrent())
            return work();
        return submit(std::move(work)).get();
    }

    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> items_;
    std::function<void()> resting_;
    std::chrono::milliseconds rest_{0};
    std::chrono::steady_clock::time_point restEnds_;
    bool ending_ = false;
    std::thread worker_;
};

} // namespace norvalle
