#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/DeviceZone.hpp"
#include "app/clock/TimeNotices.hpp"
#include "app/content/CountryData.hpp"
#include "app/content/SlotRules.hpp"
#include "app/model/DeviceSettings.hpp"
#include "app/model/WaitingCalendarWrites.hpp"
#include "app/model/agenda/AgendaPeriod.hpp"
#include "app/model/agenda/AgendaPlace.hpp"
#include "app/model/agenda/CalendarDayReads.hpp"
#include "app/model/agenda/DerivedAgenda.hpp"
#include "app/model/agenda/GridEvent.hpp"
#include "app/model/agenda/LinkedEvents.hpp"
#include "app/model/agenda/OwnAgendaEvents.hpp"
#include "app/model/agenda/PanelViews.hpp"
#include "app/model/agenda/PileSections.hpp"
#include "app/model/agenda/ProjectionCache.hpp"
#include "app/model/agenda/ReadsAhead.hpp"
#include "app/model/agenda/YearEvents.hpp"
#include "app/model/calendar/AgendaChangeNotice.hpp"
#include "app/model/calendar/CopyLinkBookkeeping.hpp"
#include "app/model/listing/ListingCache.hpp"
#include "app/model/listing/ListingChange.hpp"
#include "app/model/operations/EventMoveTimes.hpp"
#include "app/model/operations/EventSheetId.hpp"
#include "app/model/operations/NewTracker.hpp"
#include "app/model/operations/PendingAnswers.hpp"
#include "app/model/operations/PeopleSheets.hpp"
#include "app/model/session/SessionHost.hpp"
#include "app/model/session/SheetHandOvers.hpp"
#include "app/model/state/ActionApplier.hpp"
#include "app/model/state/AgendaLinks.hpp"
#include "app/model/state/AppActivity.hpp"
#include "app/model/state/BookHeld.hpp"
#include "app/model/state/ChangeBatch.hpp"
#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/model/state/CopyQueue.hpp"
#include "app/model/state/CopyToastWatch.hpp"
#include "app/model/state/LocalChangeNotice.hpp"
#include "app/model/state/MainAgendaChoice.hpp"
#include "app/model/state/ModelEnums.hpp"
#include "app/model/state/ModelRecords.hpp"
#include "app/model/state/SettledVerdict.hpp"
#include "app/model/state/StateChanges.hpp"
#include "app/model/state/StateCopy.hpp"
#include "app/model/state/StateReaders.hpp"
#include "app/model/state/StateUndo.hpp"
#include "app/model/state/ToastShelf.hpp"
#include "app/model/state/UnwrittenChanges.hpp"
#include "app/model/state/UnwrittenNames.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/presentation/WeeklyEvent.hpp"
#include "app/services/CalendarService.hpp"
#include "app/services/CalendarWriteFault.hpp"
#include "app/services/CoveredMinutes.hpp"
#include "app/services/NotificationService.hpp"
#include "app/services/PersonNames.hpp"
#include "app/storage/BookSalvage.hpp"
#include "app/storage/BookUnavailability.hpp"
#include "app/storage/StartedBookLoad.hpp"
#include "app/storage/StateStore.hpp"
#include "app/storage/UserDefaults.hpp"
#include "app/sync/BackupOfferSettings.hpp"
#include "app/sync/SyncFactory.hpp"
#include "core/agenda/WeekDrop.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/planners/Recipient.hpp"
#include "core/planners/ReminderDevice.hpp"
#include "core/records/Event.hpp"
#include "core/records/ThingIndex.hpp"
#include "core/records/WeekHours.hpp"

#include <QObject>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace norvalle {

class AppSession;
class CalendarMirror;
class NotificationRefresh;
class PeopleEdits;
class ReceivedState;
class SettingsWrites;
class ThingEdits;

// What the model is made with: the platform's services and the process's texts. All
// must outlive the model.
struct AppModelServices {
    UserDefaults& defaults;
    std::filesystem::path dataFolder;
    std::filesystem::path machineId;
    Clock& clock;
    AppActivity& activity;
    const LocaleTexts& texts;
    // Makes the sync driver, told of every local change, and the presence reporter.
    SyncFactory& sync;
    // The device's time zone, in which "today", "now" and the own events are read; the
    // model adopts into it the zone each zone notice names. The calendar service, its
    // store and the notification centre read the same one.
    DeviceZone& zone;
    // The system calendars.
    CalendarService& calendar;
    // The default start and length of new own events (the slot rules).
    BookingEvents::Timing bookingTiming;

    // Operations and notifications (app/model/operations, app/model/notifications).
    // The week grid's slot rules: their week hours are stored as no setting.
    SlotRules slotRules;
    // The built-in content of the countries.
    const ContentLibrary& content;
    // The local notifications; none leaves them alone.
    NotificationService* notifications = nullptr;
    // Day and zone changes: the notices of a new calendar day and of another system
    // time zone; none leaves them unheard.
    TimeNotices* timeNotices = nullptr;
    // The built-in demo data (the "demo" resource), whose week the grid shows without
    // calendar access; none, or a file that does not read, gives no demo week.
    std::filesystem::path demoFile = {};
    // When the backup is offered; by default never.
    BackupOfferSettings backupOffer{};
    // Whether the start keeps back the work the window's first frame does not show until
    // firstFrameShown: every read of the system calendars (the agenda shows the own
    // events alone until then), the calendar passes, the notification refresh, the presumed-done
    // announcement, the verdict on the state's form, the sync driver and the presence
    // reporter. By default everything runs at the start.
    bool waitsForFirstFrame = false;
    // Takes the single-instance lock before each load of the book, or says why the book
    // stays closed. Empty, the book loads without one (a model made where no lock is
    // kept).
    std::function<BookLockCheck()> lockBook = {};
};

// The one object through which the screens see and change the user's data, on the
// interface thread. Each observed property has one signal, emitted when a write
// changes the stored value; an equal value is stored silently, yet a property's
// did-set runs on every write. The toast, the event sheet and the pending answers
// have no equality: every write is told.
//
// Creation reads the launch overrides, opens the book and starts; a book that does
// not open leaves the model unavailable, with nothing started, until reopenBook
// succeeds.
class AppModel final : public QObject, public StateOwner, private ActionHost, private SessionHost {
    Q_OBJECT

public:
    // Writes the booked appointment's event in the system calendar after an accepted
    // action (see ActionHost::writeBookingEvents).
    using BookingEventWriter = std::function<void(const Action& action, const Tracker& tracker,
                                                  const std::vector<Occurrence>& before)>;

    // With `startedLoad`, the model takes over the store and the book's load begun before
    // it, in place of beginning its own, and takes the book only when takeStartedLoad() is
    // called: until then it holds an empty state, so that the window can be made while the
    // book is still read. Without it, the model begins its own load and takes the book
    // before the constructor returns. Either way the lock's refusal shows at once.
    explicit AppModel(AppModelServices services,
                      std::optional<StartedBookLoad> startedLoad = std::nullopt,
                      QObject* parent = nullptr);
    ~AppModel() override;

    // Waits for the book's first load and takes its state, or keeps why the book does
    // not open; then starts. Does nothing once taken, or when the lock refused the book.
    void takeStartedLoad();
    // Whether the book's first load is still read, and the model holds no state yet.
    bool isReadingBook() const { return startedRead_.valid(); }

    // The view state: navigation, sheets, selection, drags and pending answers.
    AppSession& session() { return *session_; }
    const AppSession& session() const { return *session_; }
    // One sheet handing over to the next: the caller closes its sheet, the next one
    // opens 0.35 s later on the model's clock (AppModelHandOvers.cpp).
    void afterSheetCloses(std::function<void()> open) { handOvers_.handOver(std::move(open)); }
    // The event editor's booking row: the thing's detail.
    void openThingAfterEventSheet(const std::string& trackerId);
    // The article sheet's suggestion: the add sheet on that catalogue entry.
    void openSuggestionAfterArticleSheet(const std::string& suggestionId);
    // The article sheet's row of a thing that follows it: the thing's detail, with no
    // question open.
    void openThingAfterArticleSheet(const std::string& trackerId);

    // The synchronised state; the setter runs the did-set on every write.
    const GlobalState& state() const override { return state_; }
    // The book's state, taken first when the model has not taken it yet.
    const GlobalState& stateToWrite() override;
    void setState(GlobalState state) override;
    // A state that differs from the current one only under `changed`: the sync driver
    // is then told of those lines rather than of a state set whole.
    void setState(GlobalState state, const LineKeys& changed) override;
    // The commit's write of a few lines, where the state stands (AppModelStateEdit.cpp).
    void editState(const LineKeys& changed, const std::function<void(GlobalState&)>& edit) override;
    // Rises by one on every write of the state.
    std::int64_t stateRevision() const { return stateRevision_; }

    // The launch override of today, else the device's calendar day.
    CalendarDate today() const override;
    // Today with the minutes since midnight on the device's clock.
    LocalDateTime now() const override;
    // The day the sync driver works with: today as the model reads it.
    CalendarDate currentDay() const { return today(); }
    // The zone in which today and now are read, for views that write the day of a moment.
    std::string deviceTimeZoneId() const { return timeZoneId(); }

    // Start-up.
    bool isBookUnavailable() const { return isBookUnavailable_; }
    // The retry of the unavailable screen: takes the lock, opens the book and starts
    // when it opens.
    void reopenBook();
    // Why the book is unavailable, while it is.
    const std::optional<BookUnavailability>& bookUnavailability() const {
        return bookUnavailability_;
    }
    // The file in the data folder that a damaged book was set aside as, while the window
    // tells of it: from the load that set it aside until dismissed.
    const std::optional<std::filesystem::path>& setAsideBook() const { return setAsideBook_; }
    // With setAsideBook, when what still read of the damaged book was kept in the new one.
    const std::optional<BookSalvage>& salvagedBook() const { return salvagedBook_; }
    // Where the book opened without the single-instance lock, no lock working on its
    // file system: the errno that says why, while the window tells of it.
    std::optional<int> unguardedBookErrno() const { return unguardedBookErrno_; }
    // Closes the book's notices: the set-aside book and the missing lock.
    void dismissSetAsideBook();
    // The window's first frame is on the screen: the work the start kept back runs, one
    // step per event-loop turn, the first read of the calendars first and the rest in
    // the order the start would have run it. Later calls do nothing.
    void firstFrameShown();
    // Bumped on every calendar change and activation; the calendar passes follow it.
    std::int64_t calendarsRevision() const { return calendarsRevision_; }

    // Changes and undo.
    void commit(const Commit::Body& body) {
        const auto batch = agendaChanges_.open();
        (*commit_)(body);
    }
    void commit(const Commit::ScopedBody& body) {
        const auto batch = agendaChanges_.open();
        (*commit_)(body);
    }
    template <class Body> auto change(Body&& body) {
        return changes_->change(std::forward<Body>(body));
    }
    int undoDepth() const { return changes_->undoDepth(); }
    // The window's undo manager, attached by the window (none when it goes away). The
    // first one attached runs the booking-event pass and the presumed-done
    // announcements.
    void attachUndoManager(UndoManager* manager);
    StateStore& stateStore() { return *stateStore_; }
    // Whether the book holds every change handed to it: calendar writes wait until it does.
    bool bookHoldsEverySave() const { return bookHeld_->holdsEverySave(); }
    const MainAgendaChoice& mainAgendaChoice() const { return mainAgendaChoice_; }
    AgendaLinks& agendaLinks() { return links_; }

    // Applying actions (see ActionApplier).
    bool applyAction(const Action& action, const std::string& trackerId) {
        return actions_->applyAction(action, trackerId);
    }
    bool performAction(const Action& action, const std::string& trackerId, bool followsCalendar,
                       const std::optional<BookingEvents::Moment>& shownAt = std::nullopt,
                       const std::optional<std::string>& eventId = std::nullopt) {
        return actions_->performAction(action, trackerId, followsCalendar, shownAt, eventId);
    }
    std::optional<std::string> comingBackText(const std::vector<Action>& actions,
                                              const std::string& trackerId) const {
        return actions_->comingBackText(actions, trackerId);
    }
    EngineInput engineInput(const Tracker& tracker) const { return actions_->engineInput(tracker); }
    // The calendar's side of an accepted action; the calendar passes install it.
    void setBookingEventWriter(BookingEventWriter writer) {
        bookingEventWriter_ = std::move(writer);
    }

    // The calendars.
    CalendarService::Access agendaAccess() const { return agendaAccess_; }
    // Asks the calendar service for full access; once it answered, the agenda is
    // refreshed (refreshAgenda), which tells agendaAccessChanged when access changed. A
    // calendar made for the request is told in a toast, whoever asked.
    void requestAccess();
    // The system calendar that serves as main agenda: none without access or for the
    // own agenda; a chosen calendar that is gone or read-only falls back to the
    // system's default calendar.
    std::optional<std::string> mainAgendaCalendarId() const;
    // Own events waiting for their copy: own-event identifier to calendar.
    const std::map<std::string, std::string>& pendingCopies() const override {
        return copyQueue_.waiting();
    }
    // Queues own events for their copy into the main agenda calendar, when there is one.
    void queueCopies(const std::vector<std::string>& eventIds) override;
    // The calendar a copy is queued for (see queueCopies).
    std::optional<std::string> copyCalendarId() const;
    // After the main calendar is chosen: the copies waiting for a calendar that cannot
    // take them now are queued for it; with the own agenda chosen, every copy waiting is
    // let go, said in a toast.
    void moveWaitingCopies();
    // The calendar that last served as main agenda while the system's default calendar is
    // the choice: remembered as the calendars are listed, else, after a start, the one the
    // queue or a copy link names (AppModelCalendarWrites.cpp). None under another choice.
    std::optional<std::string> servedCalendarId() const;

    // Observed properties with the common rule.
    const std::optional<CalendarDate>& todayOverride() const { return todayOverride_; }
    // Its did-set takes the toast away.
    void setTodayOverride(std::optional<CalendarDate> day);
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<std::string> message) override;

    // Device-local settings: each write stores its key again, also an equal one.
    bool isFloatingLaneFolded() const { return device_.isFloatingLaneFolded; }
    void setIsFloatingLaneFolded(bool folded);
    const std::set<std::string>& hiddenSources() const { return device_.hiddenSources; }
    void setHiddenSources(std::set<std::string> sources);
    const std::set<std::string>& hiddenCalendars() const { return device_.hiddenCalendars; }
    void setHiddenCalendars(std::set<std::string> calendars);
    bool notificationsEnabled() const { return device_.notificationsEnabled; }
    void setNotificationsEnabled(bool enabled);
    bool isBackupOfferAnswered() const { return device_.isBackupOfferAnswered; }
    void setIsBackupOfferAnswered(bool answered);
    std::int64_t backupOfferDeclines() const { return device_.backupOfferDeclines; }
    void setBackupOfferDeclines(std::int64_t declines);
    const std::optional<CalendarDate>& backupOfferDeclinedOn() const {
        return device_.backupOfferDeclinedOn;
    }
    void setBackupOfferDeclinedOn(std::optional<CalendarDate> day);
    bool hasChosenDay() const { return device_.hasChosenDay; }
    void setHasChosenDay(bool chosen);
    // The backup offer over its memory, the sync driver and the active things
    // (BackupOffer; AppModelAccountReads.cpp): whether its card shows now, and the
    // user's answer, stored, after which an accepted offer opens the backup tab and the
    // account wizard.
    bool backupOfferNext() const;
    void answerBackupOffer(bool accepted);
    // The offer's settings: the active things from which it is made (none: never) and
    // the days it waits after each decline.
    const std::optional<std::int64_t>& offerBackupAfterThings() const {
        return services_.backupOffer.afterThings;
    }
    const std::vector<std::int64_t>& offerBackupAgainAfterDays() const {
        return services_.backupOffer.againAfterDays;
    }
    // No thing at all, sync off and no stop reason.
    bool isNewUser() const;
    // Not observed: the presumed-done announcements keep it; titles are masked from outside.
    const std::set<std::string>& announcedDone() const { return device_.announcedDone; }
    bool maskAgendaTitles() const { return device_.maskAgendaTitles; }

    // Observed properties told on every write.
    const std::optional<Toast>& toast() const { return toasts_->toast(); }
    void showToast(std::string message, std::optional<std::string> masked, Toast::Button button);
    // A toast that says why nothing was done, or what to do instead: no success mark, no
    // button.
    void showNotice(std::string message, std::optional<std::string> masked = std::nullopt);
    void clearToast() { toasts_->clearToast(); }

    // Operations and notifications (app/model/operations, app/model/notifications;
    // bodies in AppModelOperations.cpp and AppModelNotifications.cpp).

    // People.
    std::vector<Contact> contacts() const;
    std::vector<ContactGroup> groups() const;
    std::optional<ContactGroup> group(const std::optional<std::string>& id) const;
    std::vector<Contact> contactsInGroup(const std::string& groupId) const;
    std::optional<Contact> contact(const std::string& contactId) const;
    std::set<std::string> groupIds(const std::string& contactId) const;
    // The listed things meant for a contact, a group (and no contact) or the user.
    std::vector<Entry> entries(const Recipient& recipient) const;
    std::vector<Contact> contactsMatchingSearch() const;
    std::vector<ContactGroup> groupsMatchingSearch() const;
    bool groupMatchesSearch(const ContactGroup& group) const;
    std::string saveContact(Contact contact, std::set<std::string> groupIds);
    void deleteContact(const std::string& contactId);
    std::string saveGroup(ContactGroup group, std::set<std::string> contactIds);
    void deleteGroup(const std::string& groupId);
    // The thing types sheet: stores the changed categories, deletes the removed ones.
    void saveCategories(std::vector<Category> categories, std::vector<std::string> removedIds);
    std::optional<std::string> shareName() const;
    void setShareName(const std::string& name);
    // The article the session's opened article id names in the reader's news (none
    // when no article has that id).
    std::optional<Article> openedArticle() const;

    // Synchronised settings and the book.
    void setWeekHours(std::int64_t start, std::int64_t end);
    NotificationPlanner::Settings reminderSettings() const;
    void setReminderSettings(const NotificationPlanner::Settings& settings);
    void setReminderDevice(const std::optional<std::string>& deviceId);
    void setReaderProfile(const ReaderProfile& profile);
    void markNewsRead(const std::string& text);
    // The news of the reader's country for the reader and today, newest first.
    std::vector<Article> newsArticles() const;
    // Empties the state, the book, the undo history, the links and the announced-done
    // memory; false (with the state and the book left as they are) when the book
    // could not be erased.
    bool eraseBook();

    // Things.
    std::string addThing(const NewTracker& thing, const std::optional<Contact>& contact,
                         const std::set<std::string>& groupIds);
    // The thing form's save of an edited thing (see ThingEdits::commitTracker).
    void commitTracker(const Tracker& tracker, std::optional<CalendarDate> dueDate);
    void deleteThing(const std::string& trackerId);
    void toggleBookmark(const std::string& trackerId);

    // The sync driver's callbacks.
    void receive(const GlobalState& incoming);
    void putBack(const std::set<std::string>& paths, const GlobalState& held);
    // The account's devices changed: the list while sync is on and the account has
    // one, else none.
    void setAccountDevices(std::optional<std::vector<ReminderDevice::Member>> devices);

    // Built-in content of the reader's country, loaded once per country.
    const CountryData& content() const;
    std::optional<std::string> countryName() const;
    std::optional<CatalogEntry> catalogEntry(const Tracker& tracker) const;
    std::optional<std::string> catalogImage(const std::string& entryId) const;

    // Notifications and announcements.
    // The local notifications the model plans; none when it leaves them alone.
    NotificationService* notifications() { return services_.notifications; }
    void scheduleNotifications();
    // What gives the title and body of planned requests in the display language, with
    // the names of the state as it is now.
    NotificationService::Renderer notificationRenderer() const;
    bool hasOtherDevices() const;
    std::string reminderDeviceId() const;
    void openNotification(const std::vector<std::string>& trackerIds,
                          std::optional<NotificationPlanner::Kind> kind);
    void announcePresumedDone();

signals:
    void stateChanged();
    // The things of the listing that may stand elsewhere now: those an edit of a few
    // lines touched, or every thing after a state set whole, another today or a passing.
    void listingChanged(const norvalle::ListingChange& change);
    // The derived agenda data, the visible events, the year events or the weekly agenda
    // changed; told once for each change, however many of them it changed.
    void agendaChanged();
    void agendaAccessChanged();
    void isFloatingLaneFoldedChanged();
    void hiddenSourcesChanged();
    void hiddenCalendarsChanged();
    void notificationsEnabledChanged();
    void isBackupOfferAnsweredChanged();
    void backupOfferDeclinesChanged();
    void backupOfferDeclinedOnChanged();
    void hasChosenDayChanged();
    void backupOfferNextChanged();
    void isNewUserChanged();
    void isBookUnavailableChanged();
    // The set-aside book or the missing lock changed.
    void setAsideBookChanged();
    void calendarsRevisionChanged();
    void todayOverrideChanged();
    void errorMessageChanged();
    void toastChanged();
    // Operations and notifications.
    // A notification was opened: the shell brings the window to the front.
    void bringToFrontRequested();
    void hasOtherDevicesChanged();
    void reminderDeviceIdChanged();

private:
    // The after-set work of every write of the state, whole (setState) or of a few
    // lines (editState); `differs` tells whether the state changed, `ownEventsChanged`
    // whether its own events did, `listing` what it changed of the listing.
    void didSetState(bool differs, bool ownEventsChanged, const ListingChange& listing);
    // Tells every thing of the listing and the agenda changed when today is not the day
    // last told.
    void noteToday();

    // Tells the reads over the driver, the state, the offer memory and today that changed
    // (AppModelAccountReads.cpp).
    void tellAccountReads();
    struct ToldAccountReads {
        std::optional<bool> backupOfferNext;
        std::optional<bool> isNewUser;
        std::optional<bool> hasOtherDevices;
        std::optional<std::string> reminderDeviceId;
        std::optional<std::vector<SharedLink>> sharedLinks;
    };
    ToldAccountReads told_;

    void readLaunchOverrides();
    // Keeps the demo data's week, loaded for today, and drops the rest of the demo data.
    void loadDemoAgenda();
    // Takes the lock and loads the book anew, as a retry does.
    bool loadState();
    // Takes the state the load gives, or keeps why the book does not open.
    bool takeLoadedState(const std::function<std::optional<GlobalState>()>& load);
    void start();
    // Runs step now, or after the first frame while the start keeps work back.
    void afterFirstFrame(std::function<void()> step);
    bool keepsUnshownWorkBack() const;
    // Whether the system calendars are read now: not while the start keeps work back, so
    // that a slow calendar never holds the first frame. Until then the agenda holds the
    // own events alone, and the first read is the first step after the first frame.
    bool readsCalendars() const { return !keepsUnshownWorkBack(); }
    // Reads the shown events once the first frame is on the screen.
    void readCalendarsAfterFirstFrame();
    void runUnshownWork();
    void walkForSettledVerdict(std::int64_t revision);
    void watchActivation();
    void onActivation();
    // Day, zone and clock changes (AppModelTimeNotices.cpp): the handler of a new day,
    // another zone and an activation, and the zone that today and now are read in.
    void watchTimeNotices();
    void onDayOrZoneChange();
    void adoptTimeZone(const std::string& zoneId);
    void setIsBookUnavailable(bool unavailable);
    // A toast when the book kept lines it could not read.
    // Once, after a load that brought back changes an earlier run kept aside.
    void tellOfKeptChangesBroughtBack();
    // Says once what the load brought into the book from rescue files.
    void tellOfRescuedChanges();
    void tellOfUnreadLines();
    // Takes the single-instance lock before a load; false, with the cause kept, when the
    // book must stay closed.
    bool holdBookLock();
    bool acceptLockCheck(BookLockCheck check);
    // Keeps where the load set a damaged book aside, for the window to tell once.
    void noteSetAsideBook();
    void followSetAsideBook();
    void setCalendarsRevision(std::int64_t revision);
    void setAgendaAccess(CalendarService::Access access);
    // The things' occurrences and anchors of the state as it is now, grouped once per
    // state revision.
    const ThingIndex& thingIndex() const;

    // What applying an action reads from the model.
    std::vector<Occurrence> occurrencesOf(const std::string& trackerId) const override;
    std::map<std::string, CalendarDate> anchorsOf(const std::string& trackerId) const override;
    const BookingLinks& bookingLinks() const override { return links_.bookingLinks(); }
    void writeBookingEvents(const Action& action, const Tracker& tracker,
                            const std::vector<Occurrence>& before) override;
    std::string timeZoneId() const override { return services_.zone.zoneId(); }
    // The session's did-set of the shown period: the shown events are read again.
    void shownPeriodWritten() override;

    AppModelServices services_;
    DeviceSettings device_;
    // Before everything that writes the view state.
    std::unique_ptr<AppSession> session_;
    SheetHandOvers handOvers_{services_.clock};
    GlobalState state_;
    std::int64_t stateRevision_ = 0;
    bool isBookUnavailable_ = false;
    std::optional<BookUnavailability> bookUnavailability_;
    std::optional<std::filesystem::path> setAsideBook_;
    std::optional<BookSalvage> salvagedBook_;
    std::optional<int> unguardedBookErrno_;
    bool started_ = false;
    // The first load's read, until the model takes it.
    std::future<std::optional<GlobalState>> startedRead_;
    bool isFirstFrameShown_ = false;
    // The start's work kept back until the first frame, in its order.
    std::deque<std::function<void()>> unshownWork_;
    bool isSettledWalkKeptBack_ = false;
    bool isCalendarReadKeptBack_ = false;
    std::int64_t calendarsRevision_ = 0;
    std::optional<CalendarDate> todayOverride_;
    // The today the listing's observers were last told of.
    std::optional<CalendarDate> listedDay_;
    // Gathers the agenda's changes of one step into one agendaChanged.
    ChangeBatch agendaChanges_{[this] { emit agendaChanged(); }};
    std::optional<std::string> errorMessage_;
    MainAgendaChoice mainAgendaChoice_;
    // The changes of the book's device entries (the copy links and the calendar writes
    // queued) until a save hands them to the book.
    DeviceEntryStage deviceStage_;
    bool isDeviceStageHanded_ = false;
    AgendaLinks links_;
    std::optional<AppActivity::WaitId> activationWait_;
    CalendarService::Access agendaAccess_ = CalendarService::Access::notDetermined;
    CopyQueue copyQueue_;
    mutable std::optional<ThingIndex> thingIndex_;
    mutable std::int64_t thingIndexRevision_ = -1;

    // Reads of the whole state off this thread, awaited before the state changes.
    // Declared after the state, which they read, and before what they yield to.
    mutable StateReaders stateReaders_;
    // Receiving synchronised state: whether the state is in the form a merge leaves it
    // (core/journal/SettledState.hpp), told once per state revision, off this thread for
    // a state set whole, and kept through an edit of a few lines at the cost of those
    // lines.
    bool isStateSettled() const;
    void keepSettledVerdict(bool wasSettled, std::int64_t editedRevision, const LineKeys& changed);
    mutable SettledVerdict settled_{stateReaders_};
    // The copy of the state the sync driver reads, once per revision, and the wait for
    // the reads under way that every change of the state begins with.
    StateCopy::Shared stateCopy() const;
    void awaitStateReaders();
    mutable StateCopy stateCopy_{stateReaders_};
    // The walk over the occurrences of a book just taken, made off this thread while the
    // listing is made on it, for the agenda's first record of the book.
    void scanOccurrencesAhead();
    std::shared_ptr<const OccurrenceScan> takeOccurrenceScanAhead() const;
    mutable std::shared_future<std::shared_ptr<const OccurrenceScan>> occurrenceScanAhead_;
    // ---- The lines the state wrote, for the sync driver (AppModel.cpp and
    // AppModelStateEdit.cpp). Sets the state whole (no `changed`) or differing only
    // under `changed`.
    void replaceState(GlobalState state, const LineKeys* changed);
    // What the state wrote since `revision` (SyncDriver::ChangedLines).
    SyncDriver::LinesSince linesSince(std::optional<std::int64_t> revision);
    StateChanges stateChanges_;
    // ---- end of the lines the state wrote.
    BookingEventWriter bookingEventWriter_;

    std::unique_ptr<ToastShelf> toasts_;
    std::unique_ptr<StateStore> stateStore_;
    // Lets a calendar write wait for the book to hold the change that asks for it.
    std::unique_ptr<BookHeld> bookHeld_;
    std::unique_ptr<Commit> commit_;
    std::unique_ptr<StateUndo> undo_;
    std::unique_ptr<ChangeWrapper> changes_;
    std::unique_ptr<ActionApplier> actions_;

    // The listing and the passing watch.
public:
    // Where every thing stands today: computed on the first read after the state, the
    // day or the passing revision changed, and shared until then. Its readers follow
    // stateChanged, todayOverrideChanged and passingRevisionChanged.
    std::shared_ptr<const Listing> listing() const;
    // The entries of the given thing ids, in the given order; ids without an entry are
    // skipped.
    std::vector<Entry> entries(const std::vector<std::string>& trackerIds) const;
    // The entries of the things that follow a news article's suggestion and are not
    // dismissed, in the news rule's order; none without a suggestion.
    std::vector<Entry> entriesTracking(const std::optional<std::string>& suggestion) const;
    // The raw text of the synchronised setting "news.read".
    std::optional<std::string> newsReadSetting() const;
    // Bumped, always told, each time the passing watch fires, when the device's zone
    // changed and when the wall clock jumped within the day.
    std::int64_t passingRevision() const { return passingRevision_; }
    // The booked appointment the passing watch waits for; none when no watch runs.
    const std::optional<LocalDateTime>& passingWatchAt() const {
        return listingCache_->passingWatch().at();
    }

signals:
    void passingRevisionChanged();

private:
    void notePassing();
    // The wall clock moved under the passing watch (a jump, another zone): the watch is
    // measured again from the listing computed next, which reads the new wall time.
    void notePassingAfterClockMove();

    std::int64_t passingRevision_ = 0;
    std::unique_ptr<ListingCache> listingCache_ =
        std::make_unique<ListingCache>(services_.clock, [this] { notePassing(); });

    // Operations and notifications.
    class Hosts;
    friend class Hosts;
    // Defined where Hosts is, so that the model's destructor need not see it.
    struct HostsDeleter {
        void operator()(Hosts* hosts) const;
    };
    void makeOperations();
    void startOperations();
    void saveAnnouncedDone(std::set<std::string> announced);
    void afterTodayMoved();
    std::optional<std::vector<ReminderDevice::Member>> accountDevices_;
    mutable std::optional<CountryData> contentCache_;
    std::unique_ptr<Hosts, HostsDeleter> hosts_;
    std::unique_ptr<PeopleEdits> people_;
    std::unique_ptr<SettingsWrites> settings_;
    std::unique_ptr<ThingEdits> things_;
    std::unique_ptr<ReceivedState> received_;
    std::unique_ptr<NotificationRefresh> notificationRefresh_;
    // ---- Calendar mirroring: bookings and own events kept in step with their calendar
    // events both ways (app/model/calendar; bodies in AppModelCalendar.cpp).
public:
    // The booking-event pass with its follow-ups; nothing without calendar access.
    void followBookingEvents();
    // The calendar-copy pass over the changed own events and the queued ones; with no
    // set, over every own event from yesterday on.
    void syncCopies(const std::optional<EventIdSet>& changedIds);
    bool isSyncingCopies() const;
    // For the quit: no calendar pass starts any more. Returns false when none is under
    // way; otherwise true, and runs `settled` on this thread once the last one has ended,
    // the links of the copies it wrote saved and the copy queue settled.
    bool settleCalendarPassesAtQuit(std::function<void()> settled);
    // After a quit the user called off: the calendar passes start again, and a copy pass
    // runs over every own event, the writes that wait included.
    void resumeCalendarPasses();
    // The agenda screen's refresh: access read again, calendarsRevision raised, the
    // booking-event pass, the reload of the visible events, then the announcements.
    void refreshAgenda();
    // What the settings say after the main agenda changed place; none at start.
    const std::optional<AgendaChangeNotice>& agendaChangeNotice() const {
        return agendaChangeNotice_;
    }
    void setAgendaChangeNotice(std::optional<AgendaChangeNotice> notice);
    // The notice's sentence; it names no calendar while titles are masked, by the
    // setting or during a screen capture.
    std::string agendaChangeNoticeText(BookingEvents::AgendaChange change,
                                       const std::string& calendar) const;
    // The choice in force: a chosen calendar that does not serve as main agenda now
    // (gone, read-only, no access, calendars unreadable) shows as the system default.
    MainAgendaChoice effectiveMainAgendaChoice() const;

signals:
    void agendaChangeNoticeChanged();

private:
    class CalendarHost;
    void makeCalendarMirror();
    // A change notice of the calendar store, or an activation: calendarsRevision raised,
    // the booking-event pass, the reload of the visible events, the announcements.
    void onCalendarChange();
    // A toast that names the calendar an access request made and its folder.
    void tellOfMadeCalendar(const MadeCalendar& made);
    std::optional<AgendaChangeNotice> agendaChangeNotice_;
    std::unique_ptr<CalendarHost> calendarHost_;
    std::unique_ptr<CalendarMirror> calendarMirror_;
    // ---- The agenda's data: periods, visible and own events, the year frieze, the
    // grid's reads, the selection, the side panel, the pile and the agenda place (app/model/agenda;
    // bodies in AppModelAgenda.cpp).
public:
    // The day the agenda centres on: focusDay, else today.
    CalendarDate focusedDay() const;
    std::vector<CalendarDate> weekDays() const;
    std::vector<CalendarDate> monthGridDays() const;
    // Whether the shown period holds today (the year mode counts like the month mode).
    bool isShowingToday() const;
    bool showsTimeGrid() const;
    std::string agendaModeTitle(AgendaMode mode) const;
    // "agenda.weekHours" when it holds valid hours, else the slot rules' hours.
    WeekHours weekHours() const;
    // The built-in slot rules; their length is the default slot length in minutes.
    const SlotRules& slotRules() const { return services_.slotRules; }
    // Moves the agenda by whole periods of its mode; back on today's period the focus
    // is cleared, so that the agenda follows today again.
    void shiftPeriod(std::int64_t periods);
    // Shows the day in the day mode.
    void openDay(CalendarDate day);

    // The calendar events of the shown days, hidden calendars left out, with the own
    // events after them.
    const OwnAgendaEvents::EventsByDay& visibleEvents() const { return visibleEvents_; }
    // Reloads the visible events of the mode's days, then the year frieze's events.
    void refreshEvents();
    // The hidden calendars and those of the hidden accounts, never the main agenda's.
    std::set<std::string> hiddenCalendarIds() const;
    void toggleHiddenSource(const std::string& sourceId, bool shown);
    void toggleHiddenCalendar(const std::string& calendarId, bool shown);
    const std::vector<YearEvent>& yearEvents() const { return yearEvents_; }
    void loadYearEvents();

    // The grid: the demo agenda without calendar access or own events of the user.
    bool showsDemoAgenda() const;
    const std::vector<WeeklyEvent>& weeklyAgenda() const { return weeklyAgenda_; }
    void setWeeklyAgenda(std::vector<WeeklyEvent> agenda);
    // Set by the agenda screen while the screen is captured: titles are then masked.
    bool maskedForCapture() const { return maskedForCapture_; }
    void setMaskedForCapture(bool masked);
    bool titlesMasked() const { return device_.maskAgendaTitles || maskedForCapture_; }
    // The first visible event with this id, in day order.
    std::optional<AgendaEvent> visibleEvent(const std::string& id) const;
    // The day's events without those that stand for the user's bookings and copies (the
    // derived data's hidden identifiers and uids); a day the agenda does not show is read
    // from the calendars. The list held for the day when none is left out.
    DayEvents agendaEvents(CalendarDate day) const;
    // The day's timed blocks: the demo agenda's, or the calendar events' (titled
    // "agenda.busy" while titles are masked).
    std::vector<GridEvent> gridEvents(CalendarDate day) const;
    // As gridEvents, without the repeats of a series left out beforehand, whose minutes
    // are added to `leftOut` (StandingEvents, worked out once per day's list).
    std::vector<GridEvent> standingGridEvents(CalendarDate day,
                                              std::vector<CoveredMinutes>& leftOut) const;
    std::vector<AgendaEvent> wholeDayEvents(CalendarDate day) const;
    // Whether the period shown waits for its calendar events: a day, week, month or year
    // just stepped to that was never read and whose reading is under way, 150 ms at most.
    // What needs those events keeps the period it showed meanwhile; shownPeriodReleased
    // tells the end of the wait, by the answer or by the time.
    bool holdsShownPeriod() const { return shownPeriodWait_.isActive(); }
    // Whether the period shown is drawn before its calendar events are read: from the end
    // of its wait (see holdsShownPeriod) until its reading comes, as after a jump beyond
    // what is held or steps quicker than the reading ahead. The views mark the loading
    // meanwhile, so that the period never reads as free; shownPeriodLoadingChanged tells
    // each change.
    bool isShownPeriodLoading() const { return isShownPeriodLoading_; }
    // The device's zone, in which the grid's minutes and own events are read.
    const DayBridge& deviceCalendar() const { return services_.zone.bridge(); }
    OwnEventTimes ownEventTimes() const { return OwnEventTimes(deviceCalendar()); }

    // The derived agenda data, rebuilt on the first read after the state, the links or
    // today changed.
    const Derived& derived() const;
    // The day's planned slots (`slots` is a Qt keyword).
    std::vector<Slot> slotsOn(CalendarDate day) const;
    std::vector<DoneSlot> doneSlots(CalendarDate day) const;
    std::optional<DoneSlot> doneSlot(const std::optional<std::string>& occurrenceId) const;
    // The thing's done slot of the latest day; of several that day, the first in the
    // done list's order (the smallest occurrence id).
    std::optional<DoneSlot> latestDoneSlot(const std::string& trackerId) const;
    // The timed system-calendar event of the day that stands for the thing's open
    // booking.
    std::optional<AgendaEvent> bookingEvent(const std::string& trackerId, CalendarDate day) const;
    LinkedEvents::Keys linkedKeys(const Occurrence& occurrence) const;
    // The thing of an open booking, as the state holds it.
    std::optional<Tracker> trackerOfBooking(const OpenBooking& booking) const;
    std::optional<Entry> entry(const std::optional<std::string>& trackerId) const;
    // The cycle after the thing's booked appointment.
    std::optional<Cycle> nextCycle(const std::string& trackerId) const;
    // Each thing's coming windows up to `through`, in order; none for things that come
    // back more often than every 60 days. Cached per state revision and today; the week
    // asks for every listed thing, worked out on several threads.
    std::vector<std::vector<ProjectedWindow>>
    projectedWindows(const std::vector<const Tracker*>& trackers, CalendarDate through) const;

    // The thing of a booking or band, of a done slot that exists; none for an event.
    std::optional<std::string> trackerIdOf(const Selection& selection) const override;
    // Whether a detail, a sheet or a pending answer is open (a question alone is not);
    // hasOpenSheetChanged tells each change, whichever of its inputs made it.
    bool hasOpenSheet() const;

    // The side panel (see PanelViews).
    std::string panelViewTitle(PanelView view) const;
    std::string panelViewHint(PanelView view) const;
    std::vector<PanelViews::DoneItem> doneItems() const;
    std::vector<PanelView> panelViews(const std::string& trackerId) const;
    std::vector<PanelView> elsewhereViews() const;
    std::optional<PanelView> panelViewForChosen() const;
    std::optional<std::string> currentDoneItemId() const;
    void chooseDoneItem(const PanelViews::DoneItem& item);
    // Turns the panel to a view that holds the thing, preferring the lists of things
    // still to handle over the done list unless a done slot is selected.
    void revealInPanel(const std::string& trackerId);
    // Chooses the thing, shows it in the panel and marks it to be scrolled to.
    void followChange(const std::string& trackerId, bool preferDone);
    // Applies the action and, when it was applied, brings the thing into view.
    bool applyActionAndFollow(const Action& action, const std::string& trackerId);

    // The pile (see PileSections).
    std::vector<PileSections::EstimatedGroup> pileSections() const;
    std::vector<Entry> estimatedEntries() const;
    std::optional<std::string> pileFocusTrackerId() const;

    // Where new events go and how calendar accounts are named.
    AgendaPlace::Place agendaPlace() const;
    std::string accountTitle(AccountKind kind, const std::string& rawTitle) const;
    // Its did-set stores "agenda.main".
    void setMainAgendaChoice(MainAgendaChoice choice);
    // The user's pick of the main agenda: stores the choice and, when bookings or copies
    // already written stay behind in the former place, leaves the notice that says so.
    void setMainAgenda(MainAgendaChoice choice);

signals:
    void visibleEventsChanged();
    // The wait of the period shown ended (see holdsShownPeriod), whether its answer
    // changed the events or not.
    void shownPeriodReleased();
    void shownPeriodLoadingChanged();
    void yearEventsChanged();
    void weeklyAgendaChanged();
    void maskedForCaptureChanged();
    void mainAgendaChoiceChanged();
    void hasOpenSheetChanged();

private:
    // Follows the inputs of hasOpenSheet: the session's sheets and pending answers, and
    // the state and listing that the detail and the article are looked up in.
    void watchOpenSheet();
    void tellHasOpenSheet();
    bool toldHasOpenSheet_ = false;
    void setVisibleEvents(OwnAgendaEvents::EventsByDay events);
    void setYearEvents(std::vector<YearEvent> events);
    // The masked title of calendar events while titles are masked.
    std::optional<std::string> maskedEventTitle() const;

    OwnAgendaEvents::EventsByDay visibleEvents_;
    // The events of the days that visibleEvents_ does not hold: the shown days without
    // events, and days the agenda does not show (read for the choose-a-day form's days),
    // kept until the events are read again.
    mutable OwnAgendaEvents::EventsByDay otherDayEvents_;
    // The calendars' events as last read off the interface thread, by day.
    mutable CalendarDayReads calendarDays_;
    // The year frieze's calendar events as last read, of the window they were read for.
    struct YearRead {
        AgendaPeriod::YearWindow window;
        std::vector<AgendaEvent> events;
        std::int64_t revision = 0;
    };
    // The windows read, the latest last: in the year, the one shown and those a step
    // reaches; a few at most otherwise.
    std::vector<YearRead> yearReads_;
    const YearRead* yearReadOf(const AgendaPeriod::YearWindow& window) const;
    // Keeps what was read of the window at `revision`, unless a later reading of it is
    // held, and shows it when it is the year shown.
    void yearEventsRead(const AgendaPeriod::YearWindow& window, std::vector<AgendaEvent> events,
                        std::int64_t revision);
    // Lets go of the windows read that a step from the year shown does not reach, and in
    // any mode of all but the three read last.
    void keepYearReadsNear();
    // Asks for the events of the window at the calendars' revision; `callOff` ends the
    // ask.
    void requestYearEvents(const AgendaPeriod::YearWindow& window, ListingCallOff callOff = {});
    // The window the frieze's events were last asked for, and at which revision.
    std::optional<AgendaPeriod::YearWindow> yearAskedWindow_;
    std::int64_t yearAskedRevision_ = 0;
    // The held calendar events of the days, without hidden calendars, with the own
    // events; the own events alone while the calendars are not read.
    OwnAgendaEvents::EventsByDay heldEvents(const std::vector<CalendarDate>& days) const;
    // The shown days as held, each marked as read, as the visible events.
    void showHeldDays(const std::vector<CalendarDate>& shown);
    // Asks for the calendar events of the days that are not current, in runs.
    void askCalendarDays(const std::vector<CalendarDate>& days) const;
    // Shows what is held of the mode's days and asks for them: all of them, or, for a step
    // to another period, only when some were not read since the calendars last changed.
    void refreshShownPeriod(bool askHeldAgain);
    // Asks for the shown days one listing at a time: while one is under way only the
    // latest days asked for wait, so that stepping quickly through weeks never queues a
    // listing for each week passed over.
    void askShownDays(const std::vector<CalendarDate>& days, bool askHeldAgain);
    bool isShownListingUnderWay_ = false;
    struct ShownDaysAsked {
        std::vector<CalendarDate> days;
        bool askHeldAgain = true;
    };
    std::optional<ShownDaysAsked> shownDaysWaiting_;
    // Whether the period shown was never read: a shown day not held, or the year's window
    // not read. Its reading is then under way, its own or one asked ahead of the step.
    bool awaitsShownEvents() const;
    // Holds the period shown while it awaits its events, else ends the wait; once the
    // wait ends with the events still to come, the period is loading.
    void followShownReading();
    void releaseShownPeriod();
    void setShownPeriodLoading(bool loading);
    Timer shownPeriodWait_;
    bool isShownPeriodLoading_ = false;
    // Reads ahead what a step from the period shown can reach, the previous and the next
    // period of its mode, once the period shown is read since the calendars last changed,
    // on the store's worker; calls off what was read ahead for periods a step no longer
    // reaches. So a step lands on what is held and is drawn once, with its events.
    void readAhead();
    void readDaysAhead(const std::vector<CalendarDate>& shown,
                       const std::array<std::vector<CalendarDate>, 2>& near);
    void readYearsAhead(const AgendaPeriod::YearWindow& shown,
                        const std::array<AgendaPeriod::YearWindow, 2>& near);
    // The readings asked ahead and not answered whole yet: of days, and of year windows.
    ReadsAhead daysAhead_;
    ReadsAhead yearsAhead_;
    void calendarDaysRead(const std::vector<CalendarDate>& days,
                          CalendarService::EventsByDay events, std::int64_t revision,
                          bool complete);
    void askYearEvents(const AgendaPeriod::YearWindow& window);
    void showYearEvents();
    const DayEvents& eventsOfDay(CalendarDate day) const;
    std::vector<YearEvent> yearEvents_;
    std::vector<WeeklyEvent> weeklyAgenda_;
    bool maskedForCapture_ = false;
    mutable std::optional<Derived> derivedCache_;
    mutable ProjectionCache projections_;
    // ---- end of the agenda's data.

    // Cloud sync: the driver, the presence reporter and what the model gives the
    // driver (AppModelCloud.cpp).
public:
    SyncDriver& cloud() { return *cloud_; }
    PresenceReporting& presence() { return *presence_; }
    // The names on a shared thing's card while the user has a share name.
    SyncDriver::CardLabels shareLabels() const;
    // The toast for the last completion received through a shared card.
    void showShareNews(const std::vector<ShareCompletion>& completions);
    // An opened "norvalle://signin?code=" link: the settings' backup tab, and the wizard
    // with the code unless the device already syncs. Anything else is ignored.
    void openURL(const std::string& url);

    // Sharing a thing by link (AppModelSharing.cpp). The thing's links in the order they
    // were made, from the driver's saved share memory; told by sharedLinksChanged.
    std::vector<SharedLink> sharedLinks(const std::string& thingId) const;
    // The recipients of those links as the locale writes a list; none without a link.
    std::optional<std::string> sharedWithText(const std::string& thingId) const;
    // Stores the typed name as the share name (trimmed, when not empty and new), then
    // asks the driver for a link to the thing for the trimmed recipient.
    void shareThing(const std::string& thingId, const std::string& recipient,
                    const std::string& name, SyncDriver::ShareDone done);
    // The text sent with a link: for whom the thing is, when it is for someone.
    std::string shareMessage(const Tracker& tracker, const std::string& url) const;
    // "share.errorCloud" while signed out, "share.errorOther" for any other failure.
    std::string shareErrorMessage(const CloudError& error) const;

signals:
    // What decides the driver's shown notice may have changed.
    void syncNoticeChanged();
    void sharedLinksChanged();

public:
    // The full name of whom a thing is for: its contact's display name, else its group's.
    std::optional<std::string> forWhomName(const Tracker& tracker) const {
        return personNames().forWhomName(tracker);
    }

    // Deletes the active things titled with the recovery-reminder texts whose cycle has
    // not ended, each by its own commit with no undo step: run at start when the driver
    // cleaned up the legacy vault.
    void removeRecoveryReminders();

private:
    void installSyncCallbacks();
    // The driver's observed state that the model's reads follow.
    void watchCloud();
    void tellSharedLinks();
    void startCloud();
    // Gives the notification refresh the driver's device list as it stands now.
    void takeAccountDevices();
    // The appointment day a shared completion closes, when that appointment is open,
    // today or later, and kept as an own event or found in a system calendar.
    std::optional<CalendarDate> sharedAppointmentDay(const ShareCompletion& completion);
    // The names of whom things are for, read once per state revision: a sharing pass
    // asks for every thing's labels.
    const PersonNames& personNames() const;
    mutable std::shared_ptr<const PersonNames> personNames_;
    mutable std::int64_t personNamesRevision_ = -1;
    std::unique_ptr<PresenceReporting> presence_;
    std::unique_ptr<SyncDriver> cloud_;
    std::unique_ptr<LocalChangeNotice> syncChanges_;
    // ---- Drags, drops, pending answers and event editing (app/model/operations;
    // bodies in AppModelDrops.cpp, AppModelPending.cpp and AppModelEvents.cpp).
public:
    // `done` while a done slot is dragged, else the dragged thing's drop kind.
    std::optional<WeekDrop> draggedWeekDrop() const;
    // A timed event on the app's side that stands for no thing and lies within one day.
    bool canMoveInGrid(const AgendaEvent& event) const;
    // The toast that says why the event may not be dragged.
    void explainImmovableEvent(const AgendaEvent& event);

    // Drops on the agenda: a reschedule of a thing without an appointment applies at
    // once; every other change waits in a pending answer.
    DropResult dropThing(const std::string& trackerId, CalendarDate day,
                         std::optional<WallTime> time);
    DropResult dropDoneSlot(const std::string& occurrenceId, CalendarDate day,
                            std::optional<WallTime> time);
    // Moves or resizes a calendar event to the minutes of `day`; the end never passes
    // midnight of that day.
    void moveEvent(const AgendaEvent& event, CalendarDate day, std::int64_t startMinutes,
                   std::int64_t endMinutes);

    // Confirmations: each clears its pending answer first, then acts, and tells whether
    // the change was applied. The answers are taken by value: a caller may pass the
    // pending property itself, which the clearing ends.
    bool confirmPendingMove(PendingMove move);
    bool confirmPendingPlace(PendingPlace place);
    // Takes the completion back and books the day as one change, only when the engine
    // accepts both on a trial copy.
    bool confirmPendingReplan(PendingReplan replan);
    bool confirmPendingCompletion(const std::string& trackerId, CalendarDate day,
                                  std::optional<WallTime> time);
    bool confirmPendingEventMove(PendingEventMove move, bool futureEvents);

    // Events the app treats as its own: of the own agenda, standing for a thing, or
    // editable in the main agenda's calendar.
    bool isOwnEvent(const AgendaEvent& event) const;
    // The thing whose open booking the event stands for.
    std::optional<Tracker> linkedTracker(const AgendaEvent& event) const;
    // Why the event cannot be changed, naming its calendar and account.
    std::string readOnlyEventReason(const AgendaEvent& event, bool hideNames) const;
    std::string calendarDisplayName(const std::string& name, bool hide) const;
    // Saves the editor's draft: into the state for the own agenda, else into the
    // system calendar. False, with "event.saveFailed" and its cause as error message, when
    // refused.
    bool saveEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                   CalendarService::Span span);
    // As saveEvent, a system calendar's file written off the window's thread: `saved` runs
    // once with the outcome (at once for the own agenda and for a draft refused before
    // the calendar is asked), never after the model is gone.
    void requestSaveEvent(const EventDraft& draft, const std::optional<AgendaEvent>& edited,
                          CalendarService::Span span, std::function<void(bool)> saved);
    // The own-event record of a draft, read in the device's zone.
    Event ownEvent(const EventDraft& draft, std::string id, std::optional<std::string> note) const;
    // The month grid's drop of "event:" and an event id on a day.
    void dropEventPayload(const std::string& text, CalendarDate day);
    // After Delete did nothing: why, in a toast, or the beep.
    void deleteSelectionHint();
    // Why the thing's drag could not start.
    void explainRefusedDrag(const std::string& trackerId);

    // The event editor for a new event at the first free start the agenda shows.
    void openNewEvent();
    // Deletes the event, or, for a booking's event, takes the thing off the agenda.
    // A one-off system event's deletion and an own event's are undoable.
    bool deleteEvent(const AgendaEvent& event, CalendarService::Span span);
    // Delete on the selection: a repeating event opens its editor; a band stays.
    bool deleteSelection();
    // The side panel's drop: cancels the appointment or plan, or takes the presumed
    // completion back.
    DropResult dropOnPanel(const std::string& trackerId);
    bool removeDone(const std::string& occurrenceId, const std::string& trackerId);
    // A done slot dropped on the panel: applied or refused.
    DropResult takeBackDoneSlot(const std::string& occurrenceId);

    // The system beep, heard by the shell (and counted by tests) through beepRequested.
    void beep() { emit beepRequested(); }

signals:
    void beepRequested();

private:
    // The shortest timed own event.
    std::int64_t eventStepMinutes() const;
    void registerEventUndo(std::function<void()> handler);
    // The undo of a deleted system event puts it back; its redo removes it again.
    void registerEventRestore(EventDraft draft);
    void registerEventRemoval(std::string eventId, EventDraft draft);
    // The draft as the system calendar saves it: a new event that names no calendar goes
    // to the one the system chooses.
    EventDraft placedInCalendar(const EventDraft& draft,
                                const std::optional<AgendaEvent>& edited) const;
    // Tells the outcome of a save into a system calendar: the error message, or the
    // events read again. Gives `saved`.
    bool tellCalendarSave(bool saved);
    // "event.saveFailed", then why the calendar service's last event write failed: its
    // calendar's fault and what to do, or that the event is no longer in its calendar where
    // the store was not asked.
    std::string calendarWriteFailure() const;
    // Moves a system event back (or forth) and registers the opposite move.
    void undoEventMove(const std::string& eventIdentifier, EventMoveTimes from, EventMoveTimes to);

    // ---- end of the drags, drops and event editing.

    // The book's unwritten changes (AppModelUnwritten.cpp).
public:
    // Whether the book lacks changes the user made, why, and which; the book is handed
    // the whole state again every few seconds until it holds them.
    const UnwrittenChanges& unwrittenChanges() const { return *unwritten_; }
    // The titles under `keys`, for telling the user which changes were not written.
    UnwrittenNames unwrittenNamesOf(const LineKeys& keys) const {
        return unwrittenNames(state_, keys);
    }
    // After another program replaced or moved the book, or another copy took it (the
    // unwritten changes' fault says so): reads the book at its path now, as a start does,
    // and holds what it holds in place of the state and its undo steps; the changes the
    // book lacked are lost. A book that does not open, or whose lock another holds, leaves
    // the model unavailable until reopenBook. False then.
    bool openBookNow();
    // A toast that says a change was saved: `unsaved` in its place while the book lacks
    // changes, and in its stead should the write it speaks of fail, or its disk not answer
    // within UnwrittenChanges::answerBound, while it shows.
    void showSavedToast(ToastTexts saved, ToastTexts unsaved, Toast::Button button) override;
    // The toast of a booking whose copy waits for its calendar: as showSavedToast, and
    // the copy's not-written words in place of `saved` when the calendar already refuses
    // writes, or in its stead should the calendar refuse the copy, or the copy wait longer
    // than CopyToastWatch::answerBound, while it shows.
    void showBookingToast(ToastTexts saved, ToastTexts unsaved, WaitingCopy copy,
                          Toast::Button button) override;
    // The title of a calendar the service holds; none for one it does not hold.
    std::optional<std::string> calendarTitle(const std::string& calendarId) const override;
    // Why calendar changes (copies of own events, their moves and removals) wait to be
    // written; none while the calendars took them all. They are tried again by
    // themselves every few seconds.
    const std::optional<CalendarWriteFault>& calendarWriteFault() const {
        return calendarWriteFault_;
    }
    // The own events whose copies wait for the calendars, named, with why they wait
    // (WaitingCalendarWrites.cpp).
    WaitingCalendarWrites waitingCalendarWrites() const;
    // Whether a calendar write waits: a copy queued or taken by a pass not settled yet, a
    // move or a removal of a copy not made yet (see waitingCopyChanges).
    bool calendarWritesWait() const;
    // The name of a calendar writes wait for: its title while the service holds it, else
    // the one it had when last listed; empty for one never listed in this run.
    std::string writeCalendarName(const std::string& calendarId) const override;
    // After the queue or the links changed: once nothing waits, the window's calendar line
    // goes, whatever the last pass met (AppModelCalendarWrites.cpp).
    void noteCalendarWrites();

signals:
    void unwrittenChangesChanged();
    void calendarWriteFaultChanged();

private:
    void followUnwrittenChanges();
    // The book's device entries: handed to the book with the next commit or at the end of
    // the event-loop turn; taken from the book as it loads, with those an older version
    // kept in the defaults, which leave the defaults once the book holds them.
    void followDeviceEntries();
    void adoptDeviceEntries();
    void handDeviceEntriesToBook();
    void takeBackSavedToast();
    // Shows these words in place of the toast shown, with its button; the book's unsaved
    // words follow them.
    void replaceShownToast(ToastTexts words);
    void setCalendarWriteFault(std::optional<CalendarWriteFault> fault);

    std::optional<CalendarWriteFault> calendarWriteFault_;
    void rememberServingCalendar();
    std::optional<std::string> servingCalendarId_;
    std::map<std::string, std::string> knownCalendarNames_;
    // The own events an undo or a redo changed, until its toast shows.
    std::optional<std::vector<std::string>> undoneEvents_;
    // The toast that says already that a calendar write is not made yet.
    std::optional<std::string> notWrittenToastId_;
    // Follows the calendar writes the toast shown now speaks of: those of the changed own
    // events whose copy is queued, or is to be moved or removed (AppModelCalendarWrites.cpp).
    void watchCalendarToast(const std::vector<std::string>& changedEvents);
    bool calendarWriteWaits(const std::string& eventId) const;

    // The toast shown as saved, and its words should the book not take the change.
    std::optional<std::pair<std::string, ToastTexts>> savedToast_;
    // The booking toast's copy, followed until it is written or said as not written.
    std::unique_ptr<CopyToastWatch> copyToast_;
    // Declared last: gone before the book that reports to it.
    std::unique_ptr<UnwrittenChanges> unwritten_;
};

} // namespace norvalle

Q_DECLARE_METATYPE(norvalle::ListingChange)
