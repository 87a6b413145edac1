/*
 * Lets work wait until the book has caught up with the saves handed to it, by comparing two save
 * numbers. then() runs work at once or parks it under the number handed so far. Each report is
 * posted to the receiver's thread, where take() raises the held number and runs the work now due,
 * in the order it was parked.
 */
#include "app/model/state/BookHeld.hpp"

#include <algorithm>

namespace norvalle {

BookHeld::BookHeld(BookDatabase& database)
    : database_(database), heldThrough_(database.handedSaves()) {
    database_.unconfirmedSaves().noteHeldThrough(heldThrough_);
    database_.setHeldReport([this](std::uint64_t heldThrough) {
        QMetaObject::invokeMethod(
            &receiver_, [this, heldThrough] { take(heldThrough); }, Qt::QueuedConnection);
    });
}

BookHeld::~BookHeld() {
    // Waits for a report under way; the ones posted go with the receiver.
    database_.setHeldReport({});
}

void BookHeld::then(std::function<void()> work) {
    const std::uint64_t handed = database_.handedSaves();
    if (heldThrough_ >= handed) {
        work();
        return;
    }
    waiting_.emplace_back(handed, std::move(work));
}

void BookHeld::take(std::uint64_t heldThrough) {
    heldThrough_ = std::max(heldThrough_, heldThrough);
    database_.unconfirmedSaves().noteHeldThrough(heldThrough_);
    std::vector<std::function<void()>> due;
    std::erase_if(waiting_, [&](auto& waiting) {
        if (waiting.first > heldThrough_)
            return false;
        due.push_back(std::move(waiting.second));
        return true;
    });
    // Runs only after the walk over waiting_ is done, because a work may call then() and append to
    // that vector.
    for (auto& work : due)
        work();
}

} // namespace norvalle
