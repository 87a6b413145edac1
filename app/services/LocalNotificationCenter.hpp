#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/DayBridge.hpp"
#include "app/clock/Instant.hpp"
#include "app/services/NotificationCenter.hpp"
#include "app/services/NotificationDisplay.hpp"
#include "app/storage/NewestValueWriter.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace norvalle {

// The notification centre of the application itself: pending requests kept in a file
// of the data folder, shown on the display when their wall time comes. The timer
// counts through suspend, so a request that fell due while the computer slept shows
// at the wake; it also wakes at least hourly to read the wall clock afresh, and the
// application tells it when the clock or the time zone changed. Used on the thread
// that runs its event loop.
//
// The file is written on a thread of its own, newest list last, so that a slow or hung
// disk never holds the thread that hands the changes: a request is pending from the
// moment it is added, and a write that fails is said once and tried again every few
// seconds until a newer list lands.
class LocalNotificationCenter : public NotificationCenter {
public:
    // The identifier of the time zone wall times are read in ("Europe/Paris").
    using TimeZoneSource = std::function<std::string()>;

    // Reads the pending requests kept in `file`; those whose time passed show at the
    // first turn of the event loop. `zone` is read afresh at every reading of a fire
    // time, so a change of the system's zone shows at the next one.
    LocalNotificationCenter(
        std::filesystem::path file, std::shared_ptr<NotificationDisplay> display,
        std::shared_ptr<Clock> clock,
        TimeZoneSource zone = [] { return DayBridge::deviceZone().zoneId(); });
    ~LocalNotificationCenter() override;

    // The file name inside the data folder.
    static constexpr const char* fileName = "notifications.json";

    NotificationAuthorization authorizationStatus() override;
    void checkAuthorization(std::function<void(NotificationAuthorization)> done) override;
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
    // Reschedules.
    void wallClockChanged() override { reschedule(); }

    // Shows every request whose time has come, in fire order, and sets the timer for
    // the next one.
    void reschedule();
    // When the timer goes off next; none while nothing is pending.
    std::optional<Instant> nextWake() const { return nextWake_; }
    // The writes of the file handed so far, as a ticket, and whether the writes up to a
    // ticket have returned (landed or failed); neither waits.
    std::uint64_t handedWrites() const { return writer_->handed(); }
    bool hasWritten(std::uint64_t ticket) const { return writer_->hasWritten(ticket); }

private:
    Instant now() const;
    DayBridge wallClock() const;
    void show(const PendingNotification& notification);
    void armTimer(Instant current);
    // Hands the pending list to the file's writer.
    void save();

    std::filesystem::path file_;
    std::shared_ptr<NotificationDisplay> display_;
    std::shared_ptr<Clock> clock_;
    TimeZoneSource zone_;
    std::vector<PendingNotification> pending_;
    NotificationCenterDelegate* delegate_ = nullptr;
    Timer timer_;
    std::optional<Instant> nextWake_;
    // The last failure the writer said, on its thread.
    std::string writeFailure_;
    // Last: its thread ends, writing what still waits, before the rest goes.
    std::unique_ptr<NewestValueWriter> writer_;
};

} // namespace norvalle
