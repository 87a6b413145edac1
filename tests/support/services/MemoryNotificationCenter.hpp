#pragma once

#include "app/services/NotificationCenter.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

// A notification centre held in memory, for tests: it records every add and
// removal, can refuse chosen adds, and shows or clicks a notification on request.
class MemoryNotificationCenter : public NotificationCenter {
public:
    NotificationAuthorization authorization = NotificationAuthorization::notDetermined;
    // What a request for authorisation leads to.
    bool grantsAuthorization = true;
    // Adds under these identifiers fail.
    std::set<std::string> refusedIdentifiers;

    // Identifiers of the successful adds, in order.
    std::vector<std::string> added;
    // The identifiers of every removal call, in order.
    std::vector<std::vector<std::string>> removals;
    // Notifications shown so far, with how they were shown.
    std::vector<std::pair<PendingNotification, NotificationPresentation>> shown;

    NotificationAuthorization authorizationStatus() override { return authorization; }
    bool requestAuthorization() override;
    std::vector<PendingNotification> pendingRequests() const override { return pending_; }
    void
    forEachPending(const std::function<void(const PendingNotification&)>& visit) const override {
        for (const PendingNotification& notification : pending_)
            visit(notification);
    }
    bool add(const PendingNotification& notification) override;
    void removePending(const std::vector<std::string>& identifiers) override;
    void removeAllPending() override;
    void setDelegate(NotificationCenterDelegate* delegate) override { delegate_ = delegate; }

    // Puts a notification into the pending list as it stands, bypassing the records.
    void putPending(PendingNotification notification);
    // Shows the pending notification as if its time had come and takes it off the list;
    // false when there is none under that identifier.
    bool deliver(const std::string& identifier);
    // The user acts on a notification.
    void respond(const PendingNotification& notification, const std::string& actionIdentifier);

private:
    std::vector<PendingNotification> pending_;
    NotificationCenterDelegate* delegate_ = nullptr;
};

} // namespace norvalle
