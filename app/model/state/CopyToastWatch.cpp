// Following the calendar writes a toast speaks of.
#include "app/model/state/CopyToastWatch.hpp"

#include <algorithm>

namespace norvalle {

void CopyToastWatch::watch(std::string toastId, WaitingCopy copy) {
    followed_ = Followed{std::move(toastId),
                         {std::move(copy.eventId)},
                         std::move(copy.calendarId),
                         std::move(copy.notWritten)};
    // The bound starts once the followed record is in place, because settle() does nothing when
    // there is none.
    bound_ = clock_.startTimerAfter(answerBound, [this] { settle(); });
}

void CopyToastWatch::watchChange(std::string toastId, const std::set<std::string>& eventIds,
                                 std::string calendarId, ToastTexts notWritten) {
    // Only the event ids are merged here. The calendar, the words and the running bound stay those
    // of the first call, so later events do not extend the wait.
    if (followed_ && followed_->toastId == toastId) {
        followed_->eventIds.insert(eventIds.begin(), eventIds.end());
        return;
    }
    followed_ =
        Followed{std::move(toastId), eventIds, std::move(calendarId), std::move(notWritten)};
    bound_ = clock_.startTimerAfter(answerBound, [this] { settle(); });
}

void CopyToastWatch::refusedBy(const std::string& calendarId) {
    if (followed_ && followed_->calendarId == calendarId)
        settle();
}

void CopyToastWatch::settle() {
    // When refusedBy() leads here the bound may still be running. It is cancelled so that one
    // watch settles once.
    bound_.cancel();
    if (!followed_)
        return;
    // The record is moved out and cleared before any hook runs, so the hooks meet a watch that has
    // already ended.
    Followed followed = std::move(*followed_);
    followed_.reset();
    // One waiting event is enough: with events a and b followed and only b waiting, the words
    // change. With no toast shown the optional is empty and never equals the id.
    if (hooks_.shownToastId() == followed.toastId &&
        std::any_of(followed.eventIds.begin(), followed.eventIds.end(), hooks_.waits))
        hooks_.sayInstead(std::move(followed.notWritten));
}

} // namespace norvalle
