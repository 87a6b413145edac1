#pragma once

#include "app/services/NotificationCenter.hpp"
#include "app/services/NotificationClock.hpp"
#include "app/services/NotificationDisplay.hpp"

#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

namespace norvalle {

// The notification centre of the application itself: pending requests kept in a file
// of the data folder, shown on the display when their wall time comes. The timer
// follows the monotonic clock, so the application calls reschedule() after the
// clock or the time zone changed and after the computer woke. Used on the thread
// that runs its event loop.
class LocalNotificationCenter : public NotificationCenter {
public:
    // Reads the pending requests kept in `file`; those whose time passed show at the
    // first turn of the event loop.
    LocalNotificationCenter(std::filesystem::path file,
                            std::shared_ptr<NotificationDisplay> display,
                            NotificationClock clock = NotificationClock::system());
    ~LocalNotificationCenter() override;

    // The file name inside the data folder.
    static constexpr const char* fileName = "notifications.json";

    NotificationAuthorization authorizationStatus() override;
    bool requestAuthorization() override;
    std::vector<PendingNotification> pendingRequests() const override { return pending_; }
    bool add(const PendingNotification& notification) override;
    void removePending(const std::vector<std::string>& identifiers) override;
    void removeAllPending() override;
    void setDelegate(NotificationCenterDelegate* delegate) override { delegate_ = delegate; }

    // Shows every request whose time has come, in fire order, and sets the timer for
    // the next one.
    void reschedule();
    // When the timer goes off next; none while nothing is pending.
    std::optional<Instant> nextWake() const { return nextWake_; }

private:
    void show(const PendingNotification& notification);
    void armTimer(Instant now);
    bool save();

    std::filesystem::path file_;
    std::shared_ptr<NotificationDisplay> display_;
    NotificationClock clock_;
    std::vector<PendingNotification> pending_;
    NotificationCenterDelegate* delegate_ = nullptr;
    QTimer timer_;
    std::optional<Instant> nextWake_;
};

} // namespace norvalle
