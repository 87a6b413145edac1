/*
 * Turns many requests into one queued call, guarded by a single flag.
 */
#include "app/presentation/gui/CoalescedRefresh.hpp"

namespace norvalle {

CoalescedRefresh::CoalescedRefresh(QObject& owner, std::function<void()> refresh)
    : QObject(&owner), refresh_(std::move(refresh)) {}

void CoalescedRefresh::request() {
    if (due_)
        return;
    due_ = true;
    QMetaObject::invokeMethod(this, &CoalescedRefresh::run, Qt::QueuedConnection);
}

void CoalescedRefresh::runIfDue() {
    run();
}

void CoalescedRefresh::run() {
    if (!due_)
        return;
    // Cleared before the call, so a request made during the refresh queues another.
    due_ = false;
    refresh_();
}

} // namespace norvalle
