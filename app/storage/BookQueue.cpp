#include "app/storage/BookQueue.hpp"

#include "app/storage/ProgramHeap.hpp"

namespace norvalle {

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
            wake_.wait(lock, [&] { return ending_ || !items_.empty(); });
            if (items_.empty())
                return;
            item = std::move(items_.front());
            items_.pop_front();
        }
        item();
    }
}

} // namespace norvalle
