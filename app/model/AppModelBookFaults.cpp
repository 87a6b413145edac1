// The book's lock before each load, and the notice of a damaged book set aside.
#include "app/model/AppModel.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {
namespace {

void reportLockRefusal(const BookUnavailability& refusal) {
    if (refusal.cause != BookUnavailability::Cause::openElsewhere) {
        Diagnostics::report("AppModel", "the book stays closed without its lock");
        return;
    }
    const auto holder = refusal.holderPid ? std::to_string(*refusal.holderPid) : "?";
    Diagnostics::report("AppModel", "the book is open in another copy (pid " + holder + ")");
}

} // namespace

bool AppModel::holdBookLock() {
    if (!services_.lockBook)
        return true;
    bookUnavailability_ = services_.lockBook();
    if (!bookUnavailability_)
        return true;
    reportLockRefusal(*bookUnavailability_);
    return false;
}

void AppModel::noteSetAsideBook() {
    auto file =
        stateStore_->database.sync([](BookDatabase& book) { return book.takeSetAsideFile(); });
    if (!file)
        return;
    setAsideBook_ = std::move(file);
    emit setAsideBookChanged();
}

void AppModel::dismissSetAsideBook() {
    if (!setAsideBook_)
        return;
    setAsideBook_.reset();
    emit setAsideBookChanged();
}

} // namespace norvalle
