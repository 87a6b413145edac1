/*
 * Keeps the pending notifications in memory and in a file, and shows each when its wall-clock time
 * comes. Changes to the list are saved and followed by a new timer for the earliest one; the timer
 * runs reschedule(), which takes out what is due, shows it and arms the timer again. Fire times
 * are stored as clock readings and turned into instants at each use, so a change of time zone
 * moves them along.
 */
#include "app/services/LocalNotificationCenter.hpp"

#include "app/services/LateNotifications.hpp"
#include "app/services/PendingNotificationFile.hpp"

#include <algorithm>
#include <chrono>

namespace norvalle {
namespace {

// The timer wakes at least this often, so a missed change of the wall clock or the
// time zone is caught up with.
constexpr std::chrono::seconds longestSleep{3600};

} // namespace

LocalNotificationCenter::LocalNotificationCenter(std::filesystem::path file,
                                                 std::shared_ptr<NotificationDisplay> display,
                                                 std::shared_ptr<Clock> clock, TimeZoneSource zone)
    : file_(std::move(file)), display_(std::move(display)), clock_(std::move(clock)),
      zone_(std::move(zone)), pending_(PendingNotificationFile::read(file_)),
      writer_(std::make_unique<NewestValueWriter>([this](const JSONValue& document) {
          // Works from the document it is handed and does not look at pending_.
          return PendingNotificationFile::write(file_, document, writeFailure_);
      })) {
    display_->onActivated = [this](const PendingNotification& notification,
                                   const std::string& action) {
        if (delegate_)
            delegate_->didReceive({notification, action});
    };
    // Requests already due show at the first turn of the event loop, once the owner
    // had the chance to become the delegate.
    armTimer(now());
}

LocalNotificationCenter::~LocalNotificationCenter() {
    // The handler holds `this`, and the display is shared and may outlive this object.
    display_->onActivated = nullptr;
}

NotificationAuthorization LocalNotificationCenter::authorizationStatus() {
    return display_->isAvailable() ? NotificationAuthorization::granted
                                   : NotificationAuthorization::denied;
}

// The answer comes through `done` when the display calls back, where authorizationStatus() returns
// it directly.
void LocalNotificationCenter::checkAuthorization(
    std::function<void(NotificationAuthorization)> done) {
    display_->checkAvailable([done = std::move(done)](bool available) {
        done(available ? NotificationAuthorization::granted : NotificationAuthorization::denied);
    });
}

// Asks the user nothing: it only reports whether the display is available now.
bool LocalNotificationCenter::requestAuthorization() {
    return authorizationStatus() == NotificationAuthorization::granted;
}

bool LocalNotificationCenter::add(const PendingNotification& notification) {
    // An identifier stands in the list at most once: adding it again replaces the earlier request
    // in its place, with its new time and text.
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const auto& pending) {
        return pending.identifier == notification.identifier;
    });
    if (same != pending_.end())
        *same = notification;
    else
        pending_.push_back(notification);
    save();
    // Not just armTimer(): a notification already due is shown within this call.
    reschedule();
    return true;
}

void LocalNotificationCenter::removePending(const std::vector<std::string>& identifiers) {
    auto removed = std::erase_if(pending_, [&](const auto& pending) {
        return std::find(identifiers.begin(), identifiers.end(), pending.identifier) !=
               identifiers.end();
    });
    // When no identifier matched, neither the file nor the timer needs touching.
    if (removed > 0) {
        save();
        armTimer(now());
    }
}

void LocalNotificationCenter::removeAllPending() {
    pending_.clear();
    save();
    armTimer(now());
}

void LocalNotificationCenter::reschedule() {
    auto current = now();
    const DayBridge wall = wallClock();
    std::vector<std::pair<Instant, PendingNotification>> due;
    // Due ones are copied out before they are erased, so pending_ holds only later ones when the
    // late notifications are compared with it below.
    std::erase_if(pending_, [&](const auto& pending) {
        auto at = wall.instant(pending.fireAt);
        if (at > current)
            return false;
        due.emplace_back(at, pending);
        return true;
    });
    if (!due.empty()) {
        // Shown once only: a failed write must not bring them back at the next start.
        save();
        // The list is in the order of adding, while showing goes by time, and
        // lateNotificationsAsTheyReadOn counts on newer ones coming later. Those due at the same
        // instant keep their order.
        std::stable_sort(due.begin(), due.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PendingNotification> inOrder;
        for (auto& each : due)
            inOrder.push_back(std::move(each.second));
        // One that comes after its day (the computer slept) says the day as it is now.
        for (const auto& notification :
             lateNotificationsAsTheyReadOn(std::move(inOrder), pending_, wall.day(current)))
            show(notification);
    }
    armTimer(current);
}

Instant LocalNotificationCenter::now() const {
    // With fractions dropped, 10:00:00.9 counts as 10:00:00. A notification for 10:00:05 then gets
    // a wait of 5 s instead of 4.1 s, so the timer does not end just short of it.
    return std::chrono::floor<std::chrono::seconds>(clock_->wallNow());
}

DayBridge LocalNotificationCenter::wallClock() const {
    // The zone is asked for anew each time and not kept, which is how a changed zone is noticed.
    return DayBridge(zone_());
}

void LocalNotificationCenter::show(const PendingNotification& notification) {
    NotificationPresentation presentation{.banner = true, .list = true, .sound = true};
    if (delegate_)
        presentation = delegate_->willPresent(notification);
    // Sound alone shows nothing: a delegate that turns off both banner and list silences the
    // notification, which has already left pending_.
    if (presentation.banner || presentation.list)
        display_->show(notification, presentation);
}

void LocalNotificationCenter::armTimer(Instant current) {
    // Cleared first, so that with nothing pending no old wake time or timer remains.
    nextWake_.reset();
    timer_.cancel();
    const DayBridge wall = wallClock();
    for (const auto& pending : pending_) {
        auto at = wall.instant(pending.fireAt);
        if (!nextWake_ || at < *nextWake_)
            nextWake_ = at;
    }
    if (!nextWake_)
        return;
    // One due in three hours waits 3600 s; reschedule() then finds nothing due and arms the next
    // stretch. One already past waits 0 s and is shown from the timer, not from within this call.
    auto wait = std::clamp(std::chrono::duration_cast<std::chrono::seconds>(*nextWake_ - current),
                           std::chrono::seconds{0}, longestSleep);
    timer_ = clock_->startTimerAfter(wait, [this] { reschedule(); });
}

void LocalNotificationCenter::save() {
    // Hands over the whole list each time, so a newer document can stand in for an earlier one.
    writer_->hand(PendingNotificationFile::document(pending_));
}

} // namespace norvalle
