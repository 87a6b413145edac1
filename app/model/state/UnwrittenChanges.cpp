#include "app/model/state/UnwrittenChanges.hpp"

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
}

void UnwrittenChanges::take(const BookDatabase::Unwritten& unwritten,
                            const std::optional<BookFault>& fault) {
    if (fault) {
        fault_ = fault;
        keys_ = unwritten.keys;
        if (!retry_.isActive())
            retry_ = clock_.startTimerAfter(retryDelay, [this] { retry(); });
    } else {
        fault_.reset();
        keys_.clear();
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

} // namespace norvalle
