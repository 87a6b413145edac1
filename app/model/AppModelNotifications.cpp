// The model's notifications: the refresh and its triggers, opening a notification,
// the presumed-done announcements and the selection they point at.
#include "app/clock/DayBridge.hpp"
#include "app/model/AppModel.hpp"
#include "app/model/notifications/NotificationOpening.hpp"
#include "app/model/notifications/PresumedAnnouncements.hpp"
#include "app/model/operations/PeopleLists.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/ContactNames.hpp"
#include "app/services/NotificationTexts.hpp"
#include "app/services/PersonNames.hpp"
#include "core/records/Tombstone.hpp"

#include <QPointer>
#include <algorithm>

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
    LocalDateTime notificationNow() const override {
        const auto moment =
            std::chrono::floor<std::chrono::seconds>(model_.services_.clock.wallNow());
        const DayBridge bridge(model_.services_.timeZoneId);
        return LocalDateTime{bridge.day(moment), bridge.wallTime(moment).minutes};
    }
    std::vector<Occurrence> occurrences(const std::string& trackerId) const override {
        return model_.occurrencesOf(trackerId);
    }
    NotificationService::Renderer renderer() const override {
        return model_.notificationRenderer();
    }

    bool hasWindow() const override { return model_.undo_->manager() != nullptr; }
    bool isToastShown() const override { return model_.toast().has_value(); }
    CalendarDate today() const override { return model_.today(); }
    void saveAnnouncedDone(std::set<std::string> announced) override {
        model_.saveAnnouncedDone(std::move(announced));
    }
    void showToast(std::string message) override {
        model_.showToast(std::move(message), std::nullopt, Toast::Button::none);
    }

private:
    AppModel& model_;
};

void AppModel::HostsDeleter::operator()(Hosts* hosts) const {
    delete hosts;
}

void AppModel::makeOperations() {
    hosts_.reset(new Hosts(*this));
    const auto today = [this] { return this->today(); };
    const auto removeBookedEvents = [this](const std::set<std::string>& thingIds) {
        if (bookedEventsRemover_)
            bookedEventsRemover_(thingIds);
    };
    people_ = std::make_unique<PeopleEdits>(*this, *commit_, *changes_, today, removeBookedEvents);
    settings_ =
        std::make_unique<SettingsWrites>(*this, *commit_, *changes_, services_.slotRules.weekHours);
    things_ = std::make_unique<ThingEdits>(
        *this, *commit_, *changes_, *actions_, *toasts_, services_.texts,
        ThingEdits::Hooks{
            .today = today,
            .removeBookedEvents = removeBookedEvents,
            .follow = [this](const std::string& trackerId) { session_->markFollowed(trackerId); },
            .deleted =
                [this](const std::string& trackerId) {
                    if (session_->selectedTrackerId() == trackerId)
                        session_->setSelectedTrackerId(std::nullopt);
                },
            .listing = [this] { return listing(); },
        });
    received_ = std::make_unique<ReceivedState>(
        *this, *stateStore_, [this] { return commit_->stamp(); },
        // The calendar-copy pass joins here once the model drives the calendars.
        [](const std::vector<std::string>&) {}, [this] { return isStateSettled(); });
    if (services_.notifications)
        notificationRefresh_ = std::make_unique<NotificationRefresh>(
            *hosts_, *services_.notifications, services_.clock);
}

void AppModel::startOperations() {
    if (services_.notifications) {
        QPointer<AppModel> model(this);
        services_.notifications->onOpen = [model](const std::vector<std::string>& trackerIds,
                                                  std::optional<NotificationPlanner::Kind> kind) {
            if (model)
                model->openNotification(trackerIds, kind);
        };
    }
    scheduleNotifications();
    announcePresumedDone();
}

void AppModel::attachUndoManager(UndoManager* manager) {
    const bool first = undo_->manager() == nullptr && manager != nullptr;
    undo_->attach(manager);
    calendarMirror_->undoManagerAttached(manager);
    if (first)
        announcePresumedDone();
}

void AppModel::scheduleNotifications() {
    if (notificationRefresh_)
        notificationRefresh_->scheduleNotifications();
}

bool AppModel::hasOtherDevices() const {
    return NotificationRefresh::hasOtherDevices(accountDevices_);
}

std::string AppModel::reminderDeviceId() const {
    return NotificationRefresh::reminderDeviceId(state_, accountDevices_, stateStore_->deviceId);
}

void AppModel::setAccountDevices(std::optional<std::vector<ReminderDevice::Member>> devices) {
    accountDevices_ = std::move(devices);
    scheduleNotifications();
}

NotificationService::Renderer AppModel::notificationRenderer() const {
    const LocaleTexts& texts = services_.texts;
    NotificationWording wording{
        .text = [&texts](std::string_view key) { return texts.phrases().text(key); },
        .shortDayMonthText =
            [&texts](CalendarDate day) { return texts.dates().shortDayMonthText(day); },
        .shortText = [&texts](CalendarDate day) { return texts.dates().shortText(day); },
        .timeText = [&texts](std::string_view time) { return texts.dates().timeText(time); },
        .displayName = [](const Contact& contact) { return contactDisplayName(contact); },
        .numbers = texts.phrases().numbers(),
    };
    std::vector<ContactGroup> stored;
    for (const auto& [id, record] : state_.groups)
        stored.push_back(record.value);
    std::set<std::string> deleted;
    for (std::string_view id : ContactGroup::builtInIds)
        if (state_.tombstones.contains(Tombstone::key("groups", id)))
            deleted.emplace(id);
    auto names = std::make_shared<const PersonNames>(PeopleLists::contacts(state_), stored, deleted,
                                                     wording);
    return [names, wording](const NotificationPlanner::Request& request) {
        return renderNotification(request, *names, wording);
    };
}

void AppModel::openNotification(const std::vector<std::string>& trackerIds,
                                std::optional<NotificationPlanner::Kind> kind) {
    emit bringToFrontRequested();
    const NotificationOpening opening =
        NotificationOpening::choose(trackerIds, kind, hasOpenSheet(), *listing());
    switch (opening.kind) {
    case NotificationOpening::Kind::todoList:
        session_->setScreen(Screen::todo);
        break;
    case NotificationOpening::Kind::presumedDoneQuestion:
        session_->setSelectedTrackerId(opening.trackerId);
        session_->setThingQuestion(ThingQuestion::presumedDone);
        break;
    case NotificationOpening::Kind::thingDetail:
        session_->setSelectedTrackerId(opening.trackerId);
        session_->setThingQuestion(std::nullopt);
        break;
    case NotificationOpening::Kind::agendaCard:
        session_->setScreen(Screen::agenda);
        session_->setChosenTrackerId(opening.trackerId);
        for (PanelView view : panelViews(opening.trackerId))
            if (view != PanelView::done) {
                session_->setPanelView(view);
                break;
            }
        break;
    }
}

void AppModel::announcePresumedDone() {
    PresumedAnnouncements::announce(*hosts_, services_.texts);
}

void AppModel::afterTodayMoved() {
    PresumedAnnouncements::afterTodayMoved(*hosts_, services_.texts);
}

void AppModel::saveAnnouncedDone(std::set<std::string> announced) {
    device_.announcedDone = std::move(announced);
    storeTextSet(services_.defaults, DeviceSettings::announcedDoneKey, device_.announcedDone);
    scheduleNotifications();
}

} // namespace norvalle
