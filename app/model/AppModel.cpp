// The model object: its observed properties, start-up and the state's did-set.
#include "app/model/AppModel.hpp"

#include "app/clock/DayBridge.hpp"
#include "app/model/AppModelCalendarHost.hpp"
#include "app/model/calendar/CalendarMirror.hpp"
#include "app/model/notifications/NotificationRefresh.hpp"
#include "app/model/operations/PeopleEdits.hpp"
#include "app/model/operations/ReceivedState.hpp"
#include "app/model/operations/SettingsWrites.hpp"
#include "app/model/operations/ThingEdits.hpp"
#include "app/model/session/AppSession.hpp"
#include "app/presentation/DemoData.hpp"
#include "app/storage/ObservedValue.hpp"
#include "app/storage/ProgramHeap.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/calendar/CalendarDateText.hpp"
#include "core/records/Contacts.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <utility>

namespace norvalle {
namespace {

// The most the window's thread takes ahead of the book: what the first screens of a book
// of some 10,000 things fill past the window's own needs.
constexpr std::uintmax_t pagesTakenAheadAtMost = std::uintmax_t{32} << 20;

} // namespace

AppModel::~AppModel() {
    // What this turn staged for the book goes with the book's last writes.
    handDeviceEntriesToBook();
    stateStore_->database.setSetAsideReport({});
    if (activationWait_)
        services_.activity.cancelWait(*activationWait_);
    if (services_.timeNotices)
        services_.timeNotices->setListener({});
}

void AppModel::readLaunchOverrides() {
    if (auto today = services_.defaults.string("today"))
        setTodayOverride(readCalendarDate(*today));
    if (auto screen = services_.defaults.string("screen")) {
        if (auto named = enumFromText<Screen>(*screen))
            session_->setScreen(*named);
    }
}

void AppModel::loadDemoAgenda() {
    setWeeklyAgenda(
        DemoData::load(services_.demoFile, today(), services_.texts.phrases().locale().language)
            .weeklyAgenda);
}

bool AppModel::loadState() {
    if (!holdBookLock())
        return false;
    return takeLoadedState([this] { return stateStore_->load(); });
}

void AppModel::takeStartedLoad() {
    if (!startedRead_.valid())
        return;
    std::future<std::optional<GlobalState>> read = std::move(startedRead_);
    if (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // Waiting for the book, the window's thread takes ahead the fresh heap pages its
        // first screens will fill with the book's things, some twice the book's size.
        const std::uintmax_t ahead =
            std::min<std::uintmax_t>(2 * stateStore_->bookBytes(), pagesTakenAheadAtMost);
        while (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               programHeap::takePagesAhead(static_cast<std::size_t>(ahead))) {
        }
    }
    if (takeLoadedState([&read] { return read.get(); }))
        start();
    else
        setIsBookUnavailable(true);
}

const GlobalState& AppModel::stateToWrite() {
    // A write over the empty state held before the book is taken would be lost when
    // the book's state replaces it.
    takeStartedLoad();
    return state_;
}

bool AppModel::takeLoadedState(const std::function<std::optional<GlobalState>()>& load) {
    std::optional<GlobalState> loaded;
    const auto refused = [this](const std::exception& error, BookFault fault,
                                BookUnavailability::Cause cause) {
        Diagnostics::report("AppModel", std::string("the book does not open, ") + error.what());
        bookUnavailability_ = BookUnavailability::ofFault(std::move(fault), cause);
        return false;
    };
    try {
        loaded = load();
    } catch (const BookDatabase::Unavailable& unavailable) {
        return refused(unavailable, unavailable.fault, unavailable.cause);
    } catch (const std::exception& error) {
        return refused(error, BookFault{BookFault::Cause::unreadable, services_.dataFolder},
                       BookUnavailability::Cause::fault);
    }
    bookUnavailability_.reset();
    noteSetAsideBook();
    adoptDeviceEntries();
    if (loaded) {
        const bool migrates = Contacts::needsMigration(*loaded);
        setState(Contacts::migrateLegacyPeople(std::move(*loaded)));
        // The state is the book's own, unless the migration changed it: the end of the run
        // then writes only what changes from here on.
        if (!migrates)
            stateStore_->database.unsavedLines().noteHeld();
        scanOccurrencesAhead();
    }
    tellOfUnreadLines();
    tellOfKeptChangesBroughtBack();
    tellOfRescuedChanges();
    return true;
}

void AppModel::tellOfKeptChangesBroughtBack() {
    const auto back = stateStore_->takeBroughtBack();
    if (back)
        showToast(services_.texts.phrases().countPhrase("notebook.kept.broughtBack",
                                                        static_cast<std::int64_t>(back->lines)),
                  std::nullopt, Toast::Button::none);
}

void AppModel::tellOfRescuedChanges() {
    const auto broughtIn = stateStore_->takeBroughtIn();
    if (!broughtIn || broughtIn->lines == 0)
        return;
    showToast(services_.texts.phrases().countPhrase(broughtIn->held ? "notebook.rescued"
                                                                    : "notebook.rescuedWaiting",
                                                    static_cast<std::int64_t>(broughtIn->lines)),
              std::nullopt, Toast::Button::none);
}

void AppModel::tellOfUnreadLines() {
    const auto unread = static_cast<std::int64_t>(stateStore_->unreadLineCount());
    if (unread > 0)
        showNotice(services_.texts.phrases().countPhrase("notebook.linesUnread", unread));
}

void AppModel::start() {
    if (started_)
        return;
    started_ = true;
    setAgendaAccess(services_.calendar.access());
    // Queued: the store tells of the model's own writes at once, from inside a change.
    // The access too: a store that reads it where it lists gives it with the calendars.
    connect(&services_.calendar, &CalendarService::changed, this, &AppModel::refreshAgenda,
            Qt::QueuedConnection);
    connect(&services_.calendar, &CalendarService::calendarMade, this,
            &AppModel::tellOfMadeCalendar);
    setCalendarsRevision(calendarsRevision_ + 1);
    afterFirstFrame([this] { followBookingEvents(); });
    // Kept back, the own events now and the calendars' after the first frame.
    refreshEvents();
    watchActivation();
    watchTimeNotices();
    afterFirstFrame([this] { startOperations(); });
    afterFirstFrame([this] { startCloud(); });
    // What reading the book freed in its workers' heaps is given back once the window
    // shows: giving it back takes some milliseconds the first frame does not wait for.
    afterFirstFrame([] { programHeap::releaseFreedPages(); });
}

void AppModel::afterFirstFrame(std::function<void()> step) {
    if (keepsUnshownWorkBack())
        unshownWork_.push_back(std::move(step));
    else
        step();
}

bool AppModel::keepsUnshownWorkBack() const {
    return services_.waitsForFirstFrame && !isFirstFrameShown_;
}

// Ahead of the rest, so that the calendars' events come as soon as the frame is shown.
void AppModel::readCalendarsAfterFirstFrame() {
    if (std::exchange(isCalendarReadKeptBack_, true))
        return;
    unshownWork_.push_front([this] { refreshEvents(); });
}

void AppModel::firstFrameShown() {
    if (isFirstFrameShown_)
        return;
    isFirstFrameShown_ = true;
    runUnshownWork();
}

// One step per turn, so that input reaches the window between them.
void AppModel::runUnshownWork() {
    if (unshownWork_.empty())
        return;
    const std::function<void()> step = std::move(unshownWork_.front());
    unshownWork_.pop_front();
    step();
    if (!unshownWork_.empty())
        QMetaObject::invokeMethod(
            this, [this] { runUnshownWork(); }, Qt::QueuedConnection);
}

void AppModel::watchActivation() {
    activationWait_ = services_.activity.whenNextActive([this] {
        activationWait_.reset();
        onActivation();
        onDayOrZoneChange();
        watchActivation();
    });
}

void AppModel::onActivation() {
    onCalendarChange();
}

void AppModel::reopenBook() {
    if (!isBookUnavailable_ || !loadState())
        return;
    setIsBookUnavailable(false);
    start();
}

void AppModel::setState(GlobalState state) {
    replaceState(std::move(state), nullptr);
}

void AppModel::setState(GlobalState state, const LineKeys& changed) {
    replaceState(std::move(state), &changed);
}

void AppModel::replaceState(GlobalState state, const LineKeys* changed) {
    // The index refers to the records being replaced.
    thingIndex_.reset();
    const bool differs = !(state_ == state);
    const bool eventsDiffer = differs && !(state_.events == state.events);
    awaitStateReaders();
    state_ = std::move(state);
    const std::int64_t revision = stateRevision_ + 1;
    walkForSettledVerdict(revision);
    // Before the after-set work, whose observers may write the state again.
    UnsavedLines& unsaved = stateStore_->database.unsavedLines();
    if (changed) {
        stateChanges_.noteEdit(revision, *changed);
        unsaved.noteChanged(*changed);
    } else {
        stateChanges_.noteWhole(revision);
        unsaved.noteChangedWhole();
    }
    didSetState(differs, eventsDiffer, differs ? ListingChange::ofEveryThing() : ListingChange{});
}

void AppModel::didSetState(bool differs, bool ownEventsChanged, const ListingChange& listing) {
    const auto batch = agendaChanges_.open();
    ++stateRevision_;
    // Stale now; it holds the listing, which the listing's cache renews in place only
    // when no one else does.
    derivedCache_.reset();
    if (differs) {
        emit stateChanged();
        agendaChanges_.note();
        tellAccountReads();
    }
    if (!listing.empty())
        emit listingChanged(listing);
    if (!keepsUnshownWorkBack())
        scheduleNotifications();
    if (ownEventsChanged)
        refreshEvents();
}

// Kept back, the walk tells the verdict of the state as it stands after the first frame,
// unless a verdict of that revision was told meanwhile.
void AppModel::walkForSettledVerdict(std::int64_t revision) {
    if (!keepsUnshownWorkBack()) {
        settled_.walk(state_, revision);
        return;
    }
    if (std::exchange(isSettledWalkKeptBack_, true))
        return;
    unshownWork_.push_back([this] {
        if (!settled_.of(stateRevision_))
            settled_.walk(state_, stateRevision_);
    });
}

CalendarDate AppModel::today() const {
    if (todayOverride_)
        return *todayOverride_;
    const auto moment = std::chrono::floor<std::chrono::seconds>(services_.clock.wallNow());
    return deviceCalendar().day(moment);
}

void AppModel::noteToday() {
    const CalendarDate day = today();
    if (listedDay_ == day)
        return;
    listedDay_ = day;
    emit listingChanged(ListingChange::ofEveryThing());
    agendaChanges_.note();
    tellAccountReads();
}

LocalDateTime AppModel::now() const {
    const auto moment = std::chrono::floor<std::chrono::seconds>(services_.clock.wallNow());
    const DayBridge::Reading reading = deviceCalendar().read(moment);
    return LocalDateTime{todayOverride_ ? *todayOverride_ : reading.day, reading.seconds / 60};
}

void AppModel::setIsBookUnavailable(bool unavailable) {
    storeObserved(*this, isBookUnavailable_, unavailable, &AppModel::isBookUnavailableChanged);
}

void AppModel::setCalendarsRevision(std::int64_t revision) {
    storeObserved(*this, calendarsRevision_, revision, &AppModel::calendarsRevisionChanged);
    rememberServingCalendar();
}

void AppModel::setAgendaAccess(CalendarService::Access access) {
    storeObserved(*this, agendaAccess_, access, &AppModel::agendaAccessChanged);
    rememberServingCalendar();
}

std::optional<std::string> AppModel::mainAgendaCalendarId() const {
    if (agendaAccess_ != CalendarService::Access::granted)
        return std::nullopt;
    switch (mainAgendaChoice_.kind) {
    case MainAgendaChoice::Kind::norvalle:
        return std::nullopt;
    case MainAgendaChoice::Kind::calendar: {
        auto chosen = services_.calendar.calendar(mainAgendaChoice_.calendarId);
        // A store that cannot be read is not a chosen calendar that is gone: no
        // calendar now, rather than bookings written into the default one.
        if (chosen.couldNotLook())
            return std::nullopt;
        if (chosen.isFound() && chosen.value().allowsModifications)
            return mainAgendaChoice_.calendarId;
        break;
    }
    case MainAgendaChoice::Kind::systemDefault:
        break;
    }
    return services_.calendar.defaultCalendarId();
}

void AppModel::queueCopies(const std::vector<std::string>& eventIds) {
    if (eventIds.empty())
        return;
    const std::optional<std::string> calendarId = copyCalendarId();
    if (!calendarId)
        return;
    copyQueue_.add(eventIds, *calendarId);
}

std::optional<std::string> AppModel::copyCalendarId() const {
    if (auto main = mainAgendaCalendarId())
        return main;
    // A main calendar that reads as not writable, gone or away for now still takes the
    // copy: it waits for the calendar, said in the window, rather than being dropped.
    if (mainAgendaChoice_.kind == MainAgendaChoice::Kind::calendar)
        return mainAgendaChoice_.calendarId;
    if (mainAgendaChoice_.kind == MainAgendaChoice::Kind::norvalle)
        return std::nullopt;
    // The default calendar gone or away, or every calendar with it: the copy waits for
    // the calendar that served last, as for a chosen one, rather than being dropped.
    if (auto served = servedCalendarId())
        return served;
    if (agendaAccess_ != CalendarService::Access::granted)
        return std::nullopt;
    for (const CalendarAccount& account : services_.calendar.accounts())
        if (!account.calendars.empty())
            return account.calendars.front().id;
    return std::nullopt;
}

const ThingIndex& AppModel::thingIndex() const {
    if (!thingIndex_ || thingIndexRevision_ != stateRevision_) {
        thingIndex_.emplace(state_);
        thingIndexRevision_ = stateRevision_;
    }
    return *thingIndex_;
}

std::vector<Occurrence> AppModel::occurrencesOf(const std::string& trackerId) const {
    return thingIndex().occurrences(trackerId);
}

std::map<std::string, CalendarDate> AppModel::anchorsOf(const std::string& trackerId) const {
    return thingIndex().anchors(trackerId);
}

void AppModel::writeBookingEvents(const Action& action, const Tracker& tracker,
                                  const std::vector<Occurrence>& before) {
    if (bookingEventWriter_)
        bookingEventWriter_(action, tracker, before);
}

std::optional<std::string> AppModel::calendarTitle(const std::string& calendarId) const {
    if (auto info = services_.calendar.calendarInfo(calendarId))
        return info->title;
    return std::nullopt;
}

void AppModel::setTodayOverride(std::optional<CalendarDate> day) {
    const auto batch = agendaChanges_.open();
    storeObserved(*this, todayOverride_, day, &AppModel::todayOverrideChanged);
    noteToday();
    refreshEvents();
    // Another today makes the last toast's words stale.
    clearToast();
    afterTodayMoved();
}

void AppModel::setErrorMessage(std::optional<std::string> message) {
    storeObserved(*this, errorMessage_, std::move(message), &AppModel::errorMessageChanged);
}

void AppModel::setIsFloatingLaneFolded(bool folded) {
    storeObserved(*this, device_.isFloatingLaneFolded, folded,
                  &AppModel::isFloatingLaneFoldedChanged);
    services_.defaults.setBoolean(DeviceSettings::floatingLaneFoldedKey, folded);
}

void AppModel::setHiddenSources(std::set<std::string> sources) {
    storeObserved(*this, device_.hiddenSources, std::move(sources),
                  &AppModel::hiddenSourcesChanged);
    storeTextSet(services_.defaults, DeviceSettings::hiddenSourcesKey, device_.hiddenSources);
    refreshEvents();
}

void AppModel::setHiddenCalendars(std::set<std::string> calendars) {
    storeObserved(*this, device_.hiddenCalendars, std::move(calendars),
                  &AppModel::hiddenCalendarsChanged);
    storeTextSet(services_.defaults, DeviceSettings::hiddenCalendarsKey, device_.hiddenCalendars);
    refreshEvents();
}

void AppModel::setNotificationsEnabled(bool enabled) {
    storeObserved(*this, device_.notificationsEnabled, enabled,
                  &AppModel::notificationsEnabledChanged);
    services_.defaults.setBoolean(DeviceSettings::notificationsEnabledKey, enabled);
    scheduleNotifications();
}

void AppModel::setIsBackupOfferAnswered(bool answered) {
    storeObserved(*this, device_.isBackupOfferAnswered, answered,
                  &AppModel::isBackupOfferAnsweredChanged);
    services_.defaults.setBoolean(DeviceSettings::offerAnsweredKey, answered);
    tellAccountReads();
}

void AppModel::setBackupOfferDeclines(std::int64_t declines) {
    storeObserved(*this, device_.backupOfferDeclines, declines,
                  &AppModel::backupOfferDeclinesChanged);
    services_.defaults.setInteger(DeviceSettings::offerDeclinesKey, declines);
    tellAccountReads();
}

void AppModel::setBackupOfferDeclinedOn(std::optional<CalendarDate> day) {
    storeObserved(*this, device_.backupOfferDeclinedOn, day,
                  &AppModel::backupOfferDeclinedOnChanged);
    storeDay(services_.defaults, DeviceSettings::offerDeclinedOnKey, day);
    tellAccountReads();
}

void AppModel::setHasChosenDay(bool chosen) {
    storeObserved(*this, device_.hasChosenDay, chosen, &AppModel::hasChosenDayChanged);
    services_.defaults.setBoolean(DeviceSettings::chosenDayKey, chosen);
}

void AppModel::showToast(std::string message, std::optional<std::string> masked,
                         Toast::Button button) {
    toasts_->show(std::move(message), std::move(masked), button);
}

void AppModel::showNotice(std::string message, std::optional<std::string> masked) {
    toasts_->show(std::move(message), std::move(masked), Toast::Button::none, false);
}

} // namespace norvalle
