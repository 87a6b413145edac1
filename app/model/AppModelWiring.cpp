// How the model's helpers are made and connected, in the order each needs the ones
// before it: the toasts, the presence reporter, the book, the sync driver and the
// notice of local changes it hears, the commit, the undo, the change wrapper and the
// action applier; then the operations with the notification refresh, and the calendar
// mirror with the booking-event writer, the removal of booked events the operations
// call, and the restore's follow-up. At start, the sync driver's callbacks into the
// model and the driver's state the model follows.
#include "app/clock/DayBridge.hpp"
#include "app/model/AppModelCalendarHost.hpp"
#include "app/model/AppModelHosts.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/model/notifications/NotificationRefresh.hpp"
#include "app/model/operations/PeopleEdits.hpp"
#include "app/model/operations/ReceivedState.hpp"
#include "app/model/operations/SettingsWrites.hpp"
#include "app/model/operations/ThingEdits.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/model/state/ThingRecords.hpp"
#include "app/model/state/WallClock.hpp"
#include "core/journal/BookLine.hpp"

#include <QPointer>

namespace norvalle {
namespace {

// Local changes go to the sync driver.
class DriverChangeNotice final : public LocalChangeNotice {
public:
    explicit DriverChangeNotice(SyncDriver& driver) : driver_(driver) {}
    void noteChange() override { driver_.noteChange(); }

private:
    SyncDriver& driver_;
};

} // namespace

AppModel::AppModel(AppModelServices services, std::optional<StartedBookLoad> startedLoad,
                   QObject* parent)
    : QObject(parent), services_(std::move(services)),
      device_(DeviceSettings::read(services_.defaults)),
      session_(std::make_unique<AppSession>(static_cast<SessionHost&>(*this))),
      mainAgendaChoice_(MainAgendaChoice::load(services_.defaults)),
      links_(services_.defaults, deviceStage_), copyQueue_(deviceStage_) {
    toasts_ = std::make_unique<ToastShelf>(services_.clock, services_.activity, [this] {
        // The toast an undo or a redo shows comes after its calendar writes are asked.
        if (undoneEvents_ && toasts_ && toasts_->toast())
            watchCalendarToast(*std::exchange(undoneEvents_, std::nullopt));
        emit toastChanged();
    });
    presence_ = services_.sync.makePresence();
    // Without a load begun before it, the model begins its own here: the book is read
    // while the rest of the model is made.
    const bool takesLoadNow = !startedLoad;
    StartedBookLoad load = startedLoad
                               ? std::move(*startedLoad)
                               : StartedBookLoad::start(services_.defaults, services_.dataFolder,
                                                        services_.machineId, services_.lockBook);
    stateStore_ = std::move(load.store);
    followUnwrittenChanges();
    followDeviceEntries();
    followSetAsideBook();
    cloud_ = services_.sync.makeDriver(*stateStore_);
    syncChanges_ = std::make_unique<DriverChangeNotice>(*cloud_);
    commit_ = std::make_unique<Commit>(
        *this, *stateStore_, deviceStage_, [this] { return services_.clock.wallNow(); },
        *syncChanges_,
        [this](const GlobalState& before, const LineKeys& changed) {
            changes_->noteWrite(before, changed);
            unwritten_->followWrite();
        });
    undo_ = std::make_unique<StateUndo>(
        *this, *commit_, *toasts_, services_.texts,
        [this](const std::string& trackerId) { session_->markFollowed(trackerId); });
    changes_ = std::make_unique<ChangeWrapper>(
        *this, *toasts_, [this](ChangeWrapper::Step step) { undo_->registerStep(std::move(step)); },
        [this](const std::vector<std::string>& changed) {
            watchCalendarToast(changed);
            syncCopies(EventIdSet(changed.begin(), changed.end()));
        });
    actions_ =
        std::make_unique<ActionApplier>(*this, *commit_, *changes_, services_.texts,
                                        static_cast<ActionHost&>(*this), services_.bookingTiming);
    makeOperations();
    makeCalendarMirror();
    watchOpenSheet();
    links_.setOnSave([this] { agendaChanges_.note(); });
    readLaunchOverrides();
    loadDemoAgenda();
    listedDay_ = today();
    if (acceptLockCheck(std::move(load.lock)))
        startedRead_ = std::move(load.loaded);
    else
        setIsBookUnavailable(true);
    if (takesLoadNow)
        takeStartedLoad();
}

void AppModel::makeOperations() {
    hosts_.reset(new Hosts(*this));
    const auto today = [this] { return this->today(); };
    // The calendar mirror is made after the operations, before any of them runs.
    const auto removeBookedEvents = [this](const std::set<std::string>& thingIds) {
        calendarMirror_->removeBookedEvents(thingIds);
    };
    people_ = std::make_unique<PeopleEdits>(*this, *commit_, *changes_, today, removeBookedEvents);
    settings_ =
        std::make_unique<SettingsWrites>(*this, *commit_, *changes_, services_.slotRules.weekHours);
    things_ = std::make_unique<ThingEdits>(
        *this, *commit_, *changes_, *actions_, services_.texts,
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
            .showSavedToast =
                [this](ToastTexts saved, ToastTexts unsaved, Toast::Button button) {
                    showSavedToast(std::move(saved), std::move(unsaved), button);
                },
        });
    received_ = std::make_unique<ReceivedState>(
        *this, *stateStore_, [this] { return commit_->stamp(); },
        // The calendar mirror is made after the operations, before anything is received.
        [this](const std::vector<std::string>& changed) {
            syncCopies(EventIdSet(changed.begin(), changed.end()));
        },
        [this] { return isStateSettled(); });
    if (services_.notifications)
        notificationRefresh_ = std::make_unique<NotificationRefresh>(
            *hosts_, *services_.notifications, services_.clock);
}

void AppModel::makeCalendarMirror() {
    calendarHost_ = std::make_unique<CalendarHost>(*this);
    calendarMirror_ = std::make_unique<CalendarMirror>(
        CalendarContext{*calendarHost_, *commit_, *changes_, *toasts_, services_.texts, links_,
                        services_.calendar, *undo_, services_.bookingTiming, services_.clock});
    setBookingEventWriter([this](const Action& action, const Tracker& tracker,
                                 const std::vector<Occurrence>& before) {
        calendarMirror_->writeBookingEvents(action, tracker, before);
    });
    undo_->setAroundRestore([this](const ChangeWrapper::Step& step) {
        calendarMirror_->beforeRestore(step);
        // Only the own events of the state before the restore are read after it.
        GlobalState previous;
        previous.events = state().events;
        return std::function<void()>([this, &step, previous = std::move(previous)] {
            calendarMirror_->afterRestore(step, previous);
            undoneEvents_ = ChangeWrapper::changedEventIds(previous, state());
        });
    });
}

void AppModel::installSyncCallbacks() {
    QPointer<AppModel> self(this);
    cloud_->setCurrentState(
        [self] { return self ? self->stateCopy() : SyncDriver::copied(GlobalState{}); });
    cloud_->setIsStateEmpty([self] { return !self || self->state().isEmpty(); });
    cloud_->setCurrentLines([self](const std::set<std::string>& keys) {
        return self ? restricted(self->state(), keys) : GlobalState{};
    });
    cloud_->setChangedLines([self](std::optional<std::int64_t> revision) {
        return self ? self->linesSince(revision) : SyncDriver::LinesSince{};
    });
    cloud_->setThingLines([self](const std::set<std::string>& thingIds) {
        return self ? thingRecords(self->state(), thingIds) : GlobalState{};
    });
    // A join turns sync on, and with it the device list the driver kept for the account.
    cloud_->setOnJoined([self] {
        if (self)
            self->takeAccountDevices();
    });
    cloud_->setReceive([self](const GlobalState& merged) {
        if (self)
            self->receive(merged);
    });
    cloud_->setPutBack([self](const std::set<std::string>& paths, const GlobalState& held) {
        if (self)
            self->putBack(paths, held);
    });
    cloud_->setShareLabels([self]() -> SyncDriver::CardLabels {
        if (self)
            return self->shareLabels();
        return [](const Tracker&) { return std::optional<ShareCardLabels>(); };
    });
    const WallClock wall = [&clock = services_.clock] { return clock.wallNow(); };
    cloud_->setCurrentDay([self, wall, &zone = services_.zone] {
        if (self)
            return self->today();
        return zone.bridge().day(std::chrono::floor<std::chrono::seconds>(wall()));
    });
    cloud_->setOnShareNews([self](const std::vector<ShareCompletion>& completions) {
        if (self)
            self->showShareNews(completions);
    });
    cloud_->setOnNoticeChange([self] {
        if (self)
            emit self->syncNoticeChanged();
    });
    cloud_->setOnDevices([self] {
        if (self)
            self->takeAccountDevices();
    });
}

void AppModel::watchCloud() {
    // The device list counts only while the device syncs.
    connect(cloud_.get(), &SyncDriver::phaseChanged, this, &AppModel::takeAccountDevices);
    connect(cloud_.get(), &SyncDriver::stopChanged, this, &AppModel::tellAccountReads);
    connect(cloud_.get(), &SyncDriver::savedChanged, this, &AppModel::tellSharedLinks);
    tellSharedLinks();
}

} // namespace norvalle
