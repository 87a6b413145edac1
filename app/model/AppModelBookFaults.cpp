// The book's lock before each load, and the notice of a damaged book set aside.
#include "app/model/AppModel.hpp"
#include "app/storage/BookLockHolder.hpp"
#include "core/base/Diagnostics.hpp"

#include <QPointer>

namespace norvalle {
namespace {

void reportLockRefusal(const BookUnavailability& refusal) {
    const auto holder = BookLockHolder{refusal.holderPid, refusal.holderMachine}.text();
    switch (refusal.cause) {
    case BookUnavailability::Cause::openElsewhere:
        Diagnostics::report("AppModel", "the book is open in another copy (pid " + holder + ")");
        return;
    case BookUnavailability::Cause::heldByOtherProgram:
        Diagnostics::report("AppModel", "the book's lock is held by another program");
        return;
    default:
        Diagnostics::report("AppModel", "the book stays closed without its lock");
        return;
    }
}

} // namespace

bool AppModel::holdBookLock() {
    if (!services_.lockBook)
        return true;
    return acceptLockCheck(services_.lockBook());
}

bool AppModel::acceptLockCheck(BookLockCheck check) {
    bookUnavailability_ = std::move(check.refusal);
    if (!bookUnavailability_) {
        if (unguardedBookErrno_ != check.unguardedErrno) {
            unguardedBookErrno_ = check.unguardedErrno;
            emit setAsideBookChanged();
        }
        return true;
    }
    reportLockRefusal(*bookUnavailability_);
    return false;
}

void AppModel::noteSetAsideBook() {
    auto [file, salvage] = stateStore_->database.sync(
        [](BookDatabase& book) { return std::pair(book.takeSetAsideFile(), book.takeSalvage()); });
    if (!file)
        return;
    setAsideBook_ = std::move(file);
    salvagedBook_ = salvage;
    emit setAsideBookChanged();
}

// A write that finds the book damaged sets it aside on the book's worker; the window
// tells of it as of one set aside at the start.
void AppModel::followSetAsideBook() {
    QPointer<AppModel> self(this);
    stateStore_->database.setSetAsideReport([self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self && !self->isBookUnavailable_)
                    self->noteSetAsideBook();
            },
            Qt::QueuedConnection);
    });
}

void AppModel::dismissSetAsideBook() {
    if (!setAsideBook_ && !unguardedBookErrno_)
        return;
    setAsideBook_.reset();
    salvagedBook_.reset();
    unguardedBookErrno_.reset();
    emit setAsideBookChanged();
}

} // namespace norvalle
