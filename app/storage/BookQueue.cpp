/*
 * One mutex guards the items that callers leave for a single worker thread, which takes queued
 * items first and the resting one only when none wait.
 */
#include "app/storage/BookQueue.hpp"

#include "app/storage/ProgramHeap.hpp"

#include <utility>

namespace norvalle {

// The worker is declared last, so the mutex and queue it uses exist before it starts.
BookQueue::BookQueue() : worker_([this] { run(); }) {}

BookQueue::~BookQueue() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void BookQueue::async(std::function<void()> item) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        // With a rest of 500 ms, an item queued 300 ms in moves the end to 800 ms.
        restEnds_ = std::chrono::steady_clock::now() + rest_;
    }
    wake_.notify_one();
}

void BookQueue::afterRest(std::chrono::milliseconds rest, std::function<void()> item) {
    {
        std::lock_guard lock(mutex_);
        resting_ = std::move(item);
        rest_ = rest;
        restEnds_ = std::chrono::steady_clock::now() + rest;
    }
    wake_.notify_one();
}

void BookQueue::run() {
    // The book's read copies its lines here.
    programHeap::adviseOwnHeap();
    while (true) {
        std::function<void()> item;
        {
            std::unique_lock lock(mutex_);
            while (items_.empty() && !ending_) {
                if (!resting_) {
                    wake_.wait(lock);
                } else if (std::chrono::steady_clock::now() >= restEnds_) {
                    item = std::exchange(resting_, {});
                    break;
                } else {
                    // Waking proves nothing: the loop looks again, as restEnds_ may have moved.
                    wake_.wait_until(lock, restEnds_);
                }
            }
            if (!item) {
                if (items_.empty())
                    return;
                item = std::move(items_.front());
                items_.pop_front();
            }
        }
        // Runs unlocked, so the item can itself queue more.
        item();
    }
}

} // namespace norvalle
