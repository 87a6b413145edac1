/*
 * Lets the notification and announcement code work with the model through two narrow interfaces
 * instead of the whole class. Reads are forwarded on each call, so they give the model's present
 * state and not a copy taken earlier. Calls in the other direction save the announced completions,
 * which also schedules the notifications again, or show a toast.
 */
#pragma once

// What the notification refresh, the opening of a notification and the presumed-done
// announcements read from the model: a view of the model's own members.

#include "app/clock/DayBridge.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/notifications/NotificationHost.hpp"
#include "app/model/notifications/NotificationOpening.hpp"
#include "app/model/notifications/PresumedAnnouncements.hpp"
#include "app/model/state/StateUndo.hpp"
#include "app/model/state/ToastShelf.hpp"

namespace norvalle {

// The model as the notification refresh, the opening of a notification and the
// announcements see it.
class AppModel::Hosts final : public NotificationHost, public AnnouncementHost {
public:
    explicit Hosts(AppModel& model) : model_(model) {}

    bool hasTodayOverride() const override { return model_.todayOverride().has_value(); }
    bool notificationsEnabled() const override { return model_.notificationsEnabled(); }
    const std::optional<std::vector<ReminderDevice::Member>>& accountDevices() const override {
        return model_.accountDevices_;
    }
    const std::string& deviceId() const override { return model_.stateStore_->deviceId; }
    const GlobalState& state() const override { return model_.state(); }
    std::shared_ptr<const Listing> listing() const override { return model_.listing(); }
    const std::set<std::string>& announcedDone() const override { return model_.announcedDone(); }
    // Drops fractions of a second, then takes both the day and the minute from that one moment, so
    // they cannot fall on different sides of midnight.
    LocalDateTime notificationNow() const override {
        const auto moment =
            std::chrono::floor<std::chrono::seconds>(model_.services_.clock.wallNow());
        const DayBridge& bridge = model_.deviceCalendar();
        return LocalDateTime{bridge.day(moment), bridge.wallTime(moment).minutes};
    }
    std::vector<Occurrence> occurrences(const std::string& trackerId) const override {
        return model_.occurrencesOf(trackerId);
    }
    NotificationService::Renderer renderer() const override {
        return model_.notificationRenderer();
    }

    // An attached undo manager stands for the window; attachUndoManager sets it.
    bool hasWindow() const override { return model_.undo_->manager() != nullptr; }
    bool isToastShown() const override { return model_.toast().has_value(); }
    CalendarDate today() const override { return model_.today(); }
    void saveAnnouncedDone(std::set<std::string> announced) override {
        model_.saveAnnouncedDone(std::move(announced));
    }
    // Passes neither a masked text nor a button, so the message is shown as it is given.
    void showToast(std::string message) override {
        model_.showToast(std::move(message), std::nullopt, Toast::Button::none);
    }

private:
    // Held by reference, so this object must not be used after the model is gone.
    AppModel& model_;
};

} // namespace norvalle
