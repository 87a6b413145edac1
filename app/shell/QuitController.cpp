#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"

namespace norvalle {

QuitController::QuitController(Now now, QObject* parent) : QObject(parent), now_(std::move(now)) {}

void QuitController::requestQuit() {
    if (quitting_)
        return;
    quitting_ = true;
    if (!book_ || book_->isUnavailable()) {
        emit finished();
        return;
    }
    save();
    bool pushing = lastPush_ && lastPush_([this] { emit finished(); });
    if (!pushing)
        emit finished();
}

void QuitController::save() {
    auto& store = *book_->store;
    auto state = book_->state();
    // Queued behind every save before it; a failure is reported by the book.
    bool written = store.database.sync([&](BookDatabase& book) { return book.storeBook(state); });
    if (written)
        store.lastSavedAt = modelStamp(now_(), store.clockOffset);
}

} // namespace norvalle
