/*
 * Runs queued functions one after another on a detached thread. The queue object and the thread
 * each hold the same Shared block, whose mutex guards the items, the name of the write under way
 * and the two end flags. The owner sets `ending` and waits a bounded time; the thread runs what is
 * left, sets `ended` and signals back. Whichever of the two goes last frees the block.
 */
#include "app/services/LeavableQueue.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace norvalle {

namespace {

std::atomic<bool> anyLeftBehind{false};

} // namespace

struct LeavableQueue::Item {
    std::function<void()> run;
    // The write's name; empty for a read.
    std::string write;
};

struct LeavableQueue::Shared {
    std::mutex mutex;
    // Both the thread waiting for items and the owner waiting for `ended` sleep on this one
    // condition, so signals go to all waiters: waking a single one could reach the wrong side.
    std::condition_variable wake;
    std::deque<Item> items;
    // The name of the write under way; empty while none is.
    std::string writeUnderWay;
    bool ending = false;
    bool ended = false;
};

LeavableQueue::LeavableQueue(std::chrono::milliseconds writesPatience)
    : writesPatience_(writesPatience), shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_] { run(shared); }).detach();
}

LeavableQueue::~LeavableQueue() {
    end();
}

void LeavableQueue::async(std::function<void()> item) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->ending)
        return;
    shared_->items.push_back({std::move(item), {}});
    shared_->wake.notify_all();
}

void LeavableQueue::asyncWrite(std::string what, std::function<void()> item) {
    const std::lock_guard lock(shared_->mutex);
    if (shared_->ending)
        return;
    shared_->items.push_back({std::move(item), std::move(what)});
    shared_->wake.notify_all();
}

std::vector<std::string>
LeavableQueue::end(std::optional<std::chrono::steady_clock::time_point> latest) {
    std::unique_lock lock(shared_->mutex);
    // A second call, such as the destructor's after an explicit end(), returns at once with no
    // names and does not wait again.
    if (std::exchange(shared_->ending, true))
        return {};
    std::erase_if(shared_->items, [](const Item& item) { return item.write.empty(); });
    shared_->wake.notify_all();
    const bool writing = !shared_->items.empty() || !shared_->writeUnderWay.empty();
    // A read alone under way gets 1 s, while writes get 5 s by default. A `latest` 2 s away cuts
    // the 5 s to 2 s but does not lengthen the 1 s.
    auto until = std::chrono::steady_clock::now() + (writing ? writesPatience_ : patience);
    if (latest)
        until = std::min(until, *latest);
    if (shared_->wake.wait_until(lock, until, [&] { return shared_->ended; }))
        return {};
    // Set for a read that is stuck as well, although the list of names is then empty.
    anyLeftBehind = true;
    std::vector<std::string> notDone;
    if (!shared_->writeUnderWay.empty())
        notDone.push_back(shared_->writeUnderWay + " (still under way)");
    for (const Item& item : shared_->items)
        notDone.push_back(item.write);
    // What the thread has not reached never runs: the owner is going.
    shared_->items.clear();
    return notDone;
}

bool LeavableQueue::leftSomethingBehind() {
    return anyLeftBehind;
}

void LeavableQueue::run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->ending || !shared->items.empty(); });
        // Once the queue ends, only writes are left to run.
        if (shared->items.empty())
            break;
        Item item = std::move(shared->items.front());
        shared->items.pop_front();
        // Set under the same lock that takes the item off the queue, so end() finds a write either
        // waiting or under way and cannot miss it in between.
        shared->writeUnderWay = item.write;
        lock.unlock();
        item.run();
        // What the item holds is let go before the next one, outside the lock.
        item.run = nullptr;
        lock.lock();
        shared->writeUnderWay.clear();
    }
    shared->ended = true;
    shared->wake.notify_all();
}

} // namespace norvalle
