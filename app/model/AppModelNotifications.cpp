// The model's notifications: the refresh and its triggers, opening a notification,
// the presumed-done announcements and the selection they point at.
#include "app/clock/DayBridge.hpp"
#include "app/model/AppModelHosts.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/model/notifications/NotificationOpening.hpp"
#include "app/model/notifications/NotificationRefresh.hpp"
#include "app/model/notifications/PresumedAnnouncements.hpp"
#include "app/model/operations/PeopleLists.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/services/NotificationTexts.hpp"
#include "app/services/PersonNames.hpp"
#include "core/records/Tombstone.hpp"

#include <QPointer>
#include <algorithm>

namespace norvalle {

// Defined here because deleting needs the complete Hosts type, which AppModelHosts.hpp provides.
void AppModel::HostsDeleter::operator()(Hosts* hosts) const {
    delete hosts;
}

// Connects the opening of notifications, then schedules them and announces the presumed
// completions. Without a notification service the hook is skipped, but the other two calls are
// still made.
void AppModel::startOperations() {
    if (services_.notifications) {
        // The service may outlive the model, so the hook holds a guarded pointer and does nothing
        // once the model is destroyed.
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
    // Read before attach, which changes the manager. Exchanging one manager for another does not
    // count as first, so the announcement is not made again.
    const bool first = undo_->manager() == nullptr && manager != nullptr;
    undo_->attach(manager);
    // The booking-event pass that waited for the window reads the calendars.
    afterFirstFrame([this] { calendarMirror_->undoManagerAttached(undo_->manager()); });
    // Kept back, the announcement comes with the operations' start.
    if (first && !keepsUnshownWorkBack())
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

// The list is stored first, because both calls after it work from the new devices: which device
// reminds depends on them.
void AppModel::setAccountDevices(std::optional<std::vector<ReminderDevice::Member>> devices) {
    accountDevices_ = std::move(devices);
    tellAccountReads();
    scheduleNotifications();
}

// Takes a snapshot of the names for the requests it will render, so a later change of people or
// groups needs a new renderer. The wording refers to the locale texts without copying them, so
// these must outlive the renderer.
NotificationService::Renderer AppModel::notificationRenderer() const {
    const LocaleTexts& texts = services_.texts;
    NotificationWording wording{
        .text = [&texts](std::string_view key) { return texts.phrases().text(key); },
        .shortDayMonthText =
            [&texts](CalendarDate day) { return texts.dates().shortDayMonthText(day); },
        .shortText = [&texts](CalendarDate day) { return texts.dates().shortText(day); },
        .timeText = [&texts](std::string_view time) { return texts.dates().timeText(time); },
        .numbers = texts.phrases().numbers(),
    };
    std::vector<ContactGroup> stored;
    for (const auto& [id, record] : state_.groups)
        stored.push_back(record.value);
    // A built-in group that was deleted is recognised by its tombstone in the state, and is passed
    // on so that the names can take the deletion into account.
    std::set<std::string> deleted;
    for (std::string_view id : ContactGroup::builtInIds)
        if (state_.tombstones.contains(Tombstone::key("groups", id)))
            deleted.emplace(id);
    // Shared, so copies of the renderer use one table of names instead of each copying it.
    auto names = std::make_shared<const PersonNames>(PeopleLists::contacts(state_), stored, deleted,
                                                     wording);
    return [names, wording](const NotificationPlanner::Request& request) {
        return renderNotification(request, *names, wording);
    };
}

// Brings the window to the front, lets NotificationOpening choose the target from the things, the
// kind, any open sheet and the listing, and then sets only the session values which that target
// needs.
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
        // Clears a question left from an earlier opening, which would otherwise appear on this
        // thing's detail.
        session_->setThingQuestion(std::nullopt);
        break;
    case NotificationOpening::Kind::agendaCard:
        session_->setScreen(Screen::agenda);
        session_->setChosenTrackerId(opening.trackerId);
        // Shows the first panel view that holds the thing, passing over the completed ones. If the
        // thing is only there, the panel keeps its present view.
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

// Changes the set in memory, then in the stored defaults, and only then schedules, so the refresh
// already sees the new set.
void AppModel::saveAnnouncedDone(std::set<std::string> announced) {
    device_.announcedDone = std::move(announced);
    storeTextSet(services_.defaults, DeviceSettings::announcedDoneKey, device_.announcedDone);
    scheduleNotifications();
}

} // namespace norvalle
