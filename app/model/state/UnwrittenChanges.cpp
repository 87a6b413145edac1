#include "app/model/state/UnwrittenChanges.hpp"

#include <utility>

namespace norvalle {

UnwrittenChanges::UnwrittenChanges(StateStore& store, const StateOwner& owner, Clock& clock,
                                   std::filesystem::path folder, std::function<void()> told)
    : store_(store), owner_(owner), clock_(clock), folder_(std::move(folder)),
      told_(std::move(told)) {
    // Posted, never waited for: the book's worker goes on while the window takes it. The
    // fault is told there, where the folder may be asked (BookFault::of).
    store_.database.setUnwrittenReport([this](const BookDatabase::Unwritten& unwritten) {
        std::optional<BookFault> fault;
        if (unwritten.failure)
            fault = BookFault::of(*unwritten.failure, folder_);
        QMetaObject::invokeMethod(
            &receiver_, [this, unwritten, fault] { take(unwritten, fault); }, Qt::QueuedConnection);
    });
}

UnwrittenChanges::~UnwrittenChanges() {
    // Waits for a report under way; the ones posted go with the receiver.
    store_.database.setUnwrittenReport({});
    const std::lock_guard lock(relay_->mutex);
    relay_->receiver = nullptr;
}

void UnwrittenChanges::take(const BookDatabase::Unwritten& unwritten,
                            const std::optional<BookFault>& fault) {
    if (fault) {
        fault_ = fault;
        keys_ = unwritten.keys;
        keptKeys_ = unwritten.keptAside;
        keptFile_ = unwritten.keptFile;
        if (!retry_.isActive())
            retry_ = clock_.startTimerAfter(retryDelay, [this] { retry(); });
    } else {
        fault_.reset();
        keys_.clear();
        keptKeys_.clear();
        keptFile_.reset();
        retry_.cancel();
    }
    if (told_)
        told_();
}

// A failed write left the book wanting a whole state: the lines alone would not bring
// back what it missed.
void UnwrittenChanges::retry() {
    if (fault_)
        store_.database.saveBook(owner_.state());
}

void UnwrittenChanges::followWrite() {
    const std::uint64_t number = ++followed_;
    unpassed_.push_back({number, clock_.bootNow() + answerBound});
    if (unpassed_.size() == 1)
        awaitOldest();
    // Queued behind the write: the worker reaches it once it has passed the write.
    store_.database.perform([this, number, relay = relay_](BookDatabase&) {
        const std::lock_guard lock(relay->mutex);
        if (relay->receiver)
            QMetaObject::invokeMethod(
                relay->receiver, [this, number] { passed(number); }, Qt::QueuedConnection);
    });
}

void UnwrittenChanges::passed(std::uint64_t number) {
    while (!unpassed_.empty() && unpassed_.front().number <= number)
        unpassed_.pop_front();
    awaitOldest();
}

void UnwrittenChanges::awaitOldest() {
    if (unpassed_.empty()) {
        answerWait_.cancel();
        setDiskSilent(false);
        return;
    }
    const BootTime dueBy = unpassed_.front().dueBy;
    if (!(clock_.bootNow() < dueBy)) {
        answerWait_.cancel();
        setDiskSilent(true);
        return;
    }
    setDiskSilent(false);
    answerWait_ = clock_.startTimer(dueBy, [this] { setDiskSilent(true); });
}

void UnwrittenChanges::setDiskSilent(bool silent) {
    if (std::exchange(isDiskSilent_, silent) == silent)
        return;
    if (told_)
        told_();
}

} // namespace norvalle
