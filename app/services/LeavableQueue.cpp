#include "app/services/LeavableQueue.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace norvalle {

namespace {

std::atomic<bool> anyLeftBehind{false};

} // namespace

struct LeavableQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> items;
    bool ending = false;
    bool ended = false;
};

LeavableQueue::LeavableQueue() : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_] { run(shared); }).detach();
}

LeavableQueue::~LeavableQueue() {
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->items.clear();
    shared_->wake.notify_all();
    if (!shared_->wake.wait_for(lock, patience, [&] { return shared_->ended; }))
        anyLeftBehind = true;
}

void LeavableQueue::async(std::function<void()> item) {
    const std::lock_guard lock(shared_->mutex);
    shared_->items.push_back(std::move(item));
    shared_->wake.notify_all();
}

bool LeavableQueue::leftSomethingBehind() {
    return anyLeftBehind;
}

void LeavableQueue::run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->ending || !shared->items.empty(); });
        if (shared->ending)
            break;
        std::function<void()> item = std::move(shared->items.front());
        shared->items.pop_front();
        lock.unlock();
        item();
        // What the item holds is let go before the next one, outside the lock.
        item = nullptr;
        lock.lock();
    }
    shared->ended = true;
    shared->wake.notify_all();
}

} // namespace norvalle
