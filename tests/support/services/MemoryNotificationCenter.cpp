// A notification centre held in memory, for tests and benchmarks.
#include "tests/support/services/MemoryNotificationCenter.hpp"

#include <algorithm>

namespace norvalle {

// Only the first request decides; later ones return the standing answer, even if
// grantsAuthorization has changed since.
bool MemoryNotificationCenter::requestAuthorization() {
    if (authorization == NotificationAuthorization::notDetermined)
        authorization = grantsAuthorization ? NotificationAuthorization::granted
                                            : NotificationAuthorization::denied;
    return authorization == NotificationAuthorization::granted;
}

// A refused add changes neither the pending list nor the record. Adding the same identifier twice
// is recorded twice but leaves one pending notification.
bool MemoryNotificationCenter::add(const PendingNotification& notification) {
    if (refusedIdentifiers.contains(notification.identifier))
        return false;
    putPending(notification);
    added.push_back(notification.identifier);
    return true;
}

void MemoryNotificationCenter::putPending(PendingNotification notification) {
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const auto& pending) {
        return pending.identifier == notification.identifier;
    });
    // A replacement keeps the place of the one it replaces, so identifiers stay unique in the
    // list.
    if (same != pending_.end())
        *same = std::move(notification);
    else
        pending_.push_back(std::move(notification));
}

void MemoryNotificationCenter::removePending(const std::vector<std::string>& identifiers) {
    // Recorded as asked, even when nothing pending matches.
    removals.push_back(identifiers);
    std::erase_if(pending_, [&](const auto& pending) {
        return std::find(identifiers.begin(), identifiers.end(), pending.identifier) !=
               identifiers.end();
    });
}

// Recorded as one removal naming everything that was pending, or as an empty one when nothing was.
void MemoryNotificationCenter::removeAllPending() {
    std::vector<std::string> identifiers;
    for (const auto& pending : pending_)
        identifiers.push_back(pending.identifier);
    removals.push_back(std::move(identifiers));
    pending_.clear();
}

bool MemoryNotificationCenter::deliver(const std::string& identifier) {
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const auto& pending) {
        return pending.identifier == identifier;
    });
    if (found == pending_.end())
        return false;
    // Copied and taken off the list before the delegate is asked, so the delegate already sees it
    // gone and may add the identifier again.
    auto notification = *found;
    pending_.erase(found);
    // Used as it stands when no delegate is set; otherwise the delegate's answer replaces it.
    NotificationPresentation presentation{.banner = true, .list = true, .sound = true};
    if (delegate_)
        presentation = delegate_->willPresent(notification);
    shown.emplace_back(std::move(notification), presentation);
    return true;
}

// The notification need not be pending or shown, and without a delegate the response is dropped.
void MemoryNotificationCenter::respond(const PendingNotification& notification,
                                       const std::string& actionIdentifier) {
    if (delegate_)
        delegate_->didReceive({notification, actionIdentifier});
}

} // namespace norvalle
