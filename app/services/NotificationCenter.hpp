#pragma once

#include "core/base/RawValue.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/json/JSONValue.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvalle {

enum class NotificationAuthorization { notDetermined, denied, granted };

// One local notification as the centre keeps it until its time comes.
struct PendingNotification {
    std::string identifier;
    std::string title;
    std::string body;
    // Shown with the default notification sound.
    bool sound = true;
    std::string threadIdentifier;
    // An object; what it holds is the sender's business.
    JSONValue userInfo = JSONValue::object();
    // The wall time at which it shows, read in the device's time zone of the moment.
    LocalDateTime fireAt;

    bool operator==(const PendingNotification&) const = default;
};

// How a notification that is due is shown.
struct NotificationPresentation {
    bool banner = false;
    bool list = false;
    bool sound = false;

    bool operator==(const NotificationPresentation&) const = default;
};

// The user acted on a delivered notification.
struct NotificationResponse {
    PendingNotification notification;
    std::string actionIdentifier;
};

class NotificationCenterDelegate {
public:
    virtual ~NotificationCenterDelegate() = default;
    // Asked for every notification when it is due.
    virtual NotificationPresentation willPresent(const PendingNotification& notification) = 0;
    virtual void didReceive(const NotificationResponse& response) = 0;
};

// The local notification facility: pending requests that show at their wall time.
class NotificationCenter {
public:
    // The action of a plain click on the notification.
    static constexpr std::string_view defaultActionIdentifier = "default";

    virtual ~NotificationCenter() = default;

    virtual NotificationAuthorization authorizationStatus() = 0;
    // Answers as authorizationStatus() does, without waiting where the centre can: `done`
    // may then come on a later turn of the event loop, and not at all once the centre is
    // gone. This default answers at once.
    virtual void checkAuthorization(std::function<void(NotificationAuthorization)> done) {
        done(authorizationStatus());
    }
    // Asks to show alerts with sound; true when they may be shown.
    virtual bool requestAuthorization() = 0;

    virtual std::vector<PendingNotification> pendingRequests() const = 0;
    // Each pending request in the order of pendingRequests(), read in place where the
    // centre can; no call may change the centre.
    virtual void
    forEachPending(const std::function<void(const PendingNotification&)>& visit) const {
        for (const PendingNotification& notification : pendingRequests())
            visit(notification);
    }
    // Replaces a pending request with the same identifier. False when nothing was added.
    virtual bool add(const PendingNotification& notification) = 0;
    virtual void removePending(const std::vector<std::string>& identifiers) = 0;
    virtual void removeAllPending() = 0;

    // Not owned; nullptr to stop the calls.
    virtual void setDelegate(NotificationCenterDelegate* delegate) = 0;
    // The wall clock or the device's time zone changed: the pending requests' times are
    // read again. This default does nothing, for a centre that needs no telling.
    virtual void wallClockChanged() {}
};

} // namespace norvalle

template <> struct norvalle::RawValues<norvalle::NotificationAuthorization> {
    static constexpr std::string_view name = "Authorization";
    static constexpr std::array<std::string_view, 3> texts = {"notDetermined", "denied", "granted"};
};
