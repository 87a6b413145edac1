// Following the copy a booking's toast speaks of.
#include "app/model/state/CopyToastWatch.hpp"

namespace norvalle {

void CopyToastWatch::watch(std::string toastId, WaitingCopy copy) {
    followed_.emplace(std::move(toastId), std::move(copy));
    bound_ = clock_.startTimerAfter(answerBound, [this] { settle(); });
}

void CopyToastWatch::refusedBy(const std::string& calendarId) {
    if (followed_ && followed_->second.calendarId == calendarId)
        settle();
}

void CopyToastWatch::settle() {
    bound_.cancel();
    if (!followed_)
        return;
    auto [toastId, copy] = std::move(*followed_);
    followed_.reset();
    if (hooks_.shownToastId() == toastId && hooks_.waits(copy.eventId))
        hooks_.sayInstead(std::move(copy.notWritten));
}

} // namespace norvalle
