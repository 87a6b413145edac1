#pragma once

#include "app/clock/Clock.hpp"
#include "app/content/CountryData.hpp"
#include "app/content/SlotRules.hpp"
#include "app/model/DeviceSettings.hpp"
#include "app/model/ModelEnums.hpp"
#include "app/model/ModelRecords.hpp"
#include "app/model/listing/ListingCache.hpp"
#include "app/model/notifications/NotificationRefresh.hpp"
#include "app/model/operations/NewTracker.hpp"
#include "app/model/operations/PeopleEdits.hpp"
#include "app/model/operations/PeopleSheets.hpp"
#include "app/model/operations/ReceivedState.hpp"
#include "app/model/operations/SettingsWrites.hpp"
#include "app/model/operations/ThingEdits.hpp"
#include "app/model/state/ActionApplier.hpp"
#include "app/model/state/AgendaLinks.hpp"
#include "app/model/state/AppActivity.hpp"
#include "app/model/state/ChangeWrapper.hpp"
#include "app/model/state/Commit.hpp"
#include "app/model/state/LocalChangeNotice.hpp"
#include "app/model/state/MainAgendaChoice.hpp"
#include "app/model/state/StateUndo.hpp"
#include "app/model/state/ToastShelf.hpp"
#include "app/presentation/LocaleTexts.hpp"
#include "app/services/CalendarService.hpp"
#include "app/services/NotificationService.hpp"
#include "app/services/PersonNames.hpp"
#include "app/storage/StateStore.hpp"
#include "app/storage/UserDefaults.hpp"
#include "app/sync/SyncFactory.hpp"
#include "core/calendar/LocalDateTime.hpp"
#include "core/planners/NotificationSettings.hpp"
#include "core/planners/Recipient.hpp"
#include "core/planners/ReminderDevice.hpp"
#include "core/records/ThingIndex.hpp"

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace norvalle {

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
    // The device's time zone, in which "today" and "now" are read.
    std::string timeZoneId;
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
class AppModel final : public QObject, public StateOwner, private ActionHost {
    Q_OBJECT

public:
    // Writes the booked appointment's event in the system calendar after an accepted
    // action (see ActionHost::writeBookingEvents).
    using BookingEventWriter = std::function<void(const Action& action, const Tracker& tracker,
                                                  const std::vector<Occurrence>& before)>;

    explicit AppModel(AppModelServices services, QObject* parent = nullptr);
    ~AppModel() override;

    // The synchronised state; the setter runs the did-set on every write.
    const GlobalState& state() const override { return state_; }
    void setState(GlobalState state) override;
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

    // Start-up.
    bool isBookUnavailable() const { return isBookUnavailable_; }
    // The retry of the unavailable screen: opens the book and starts when it opens.
    void reopenBook();
    // Bumped on every calendar change and activation; the calendar passes follow it.
    std::int64_t calendarsRevision() const { return calendarsRevision_; }

    // Changes and undo.
    void commit(const Commit::Body& body) { (*commit_)(body); }
    void commit(const Commit::ScopedBody& body) { (*commit_)(body); }
    template <class Body> auto change(Body&& body) {
        return changes_->change(std::forward<Body>(body));
    }
    int undoDepth() const { return changes_->undoDepth(); }
    // The window's undo manager, attached by the window (none when it goes away). The
    // first one attached runs the presumed-done announcements.
    void attachUndoManager(UndoManager* manager);
    StateStore& stateStore() { return *stateStore_; }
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
    // The system calendar that serves as main agenda: none without access or for the
    // own agenda; a chosen calendar that is gone or read-only falls back to the
    // system's default calendar.
    std::optional<std::string> mainAgendaCalendarId() const;
    // Own events waiting for their copy: own-event identifier to calendar.
    const std::map<std::string, std::string>& pendingCopies() const override {
        return pendingCopies_;
    }
    // Queues own events for their copy into the main agenda calendar, when there is one.
    void queueCopies(const std::vector<std::string>& eventIds) override;

    // Observed properties with the common rule.
    Screen screen() const { return screen_; }
    void setScreen(Screen screen);
    const std::string& search() const { return search_; }
    void setSearch(std::string search);
    const std::optional<CalendarDate>& todayOverride() const { return todayOverride_; }
    // Its did-set takes the toast away.
    void setTodayOverride(std::optional<CalendarDate> day);
    AgendaMode agendaMode() const { return agendaMode_; }
    void setAgendaMode(AgendaMode mode);
    const std::optional<CalendarDate>& focusDay() const { return focusDay_; }
    void setFocusDay(std::optional<CalendarDate> day);
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<std::string> message) override;
    bool isAdding() const { return isAdding_; }
    void setIsAdding(bool adding);
    SettingsTab settingsTab() const { return settingsTab_; }
    void setSettingsTab(SettingsTab tab);
    PanelView panelView() const { return panelView_; }
    void setPanelView(PanelView view);
    const std::optional<ThingQuestion>& thingQuestion() const { return thingQuestion_; }
    void setThingQuestion(std::optional<ThingQuestion> question);
    const std::optional<FollowedChange>& followedChange() const { return followedChange_; }
    void setFollowedChange(std::optional<FollowedChange> change);

    // Requests left for the add sheet and the settings window.
    const std::optional<Recipient>& addingFor() const { return addingFor_; }
    void setAddingFor(std::optional<Recipient> recipient);
    const std::optional<std::string>& pendingSuggestionId() const { return pendingSuggestionId_; }
    void setPendingSuggestionId(std::optional<std::string> suggestionId);
    const std::optional<bool>& pendingCustomRecurs() const { return pendingCustomRecurs_; }
    void setPendingCustomRecurs(std::optional<bool> recurs);
    const std::optional<std::string>& pendingAddText() const { return pendingAddText_; }
    void setPendingAddText(std::optional<std::string> text);
    bool isSettingsRequested() const { return isSettingsRequested_; }
    void setIsSettingsRequested(bool requested);
    // Points the settings window at the tab and asks the shell to open it; observers
    // hear of the request only when it goes from false to true.
    void openSettings(SettingsTab tab);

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
    // Not observed: the presumed-done announcements keep it; titles are masked from outside.
    const std::set<std::string>& announcedDone() const { return device_.announcedDone; }
    bool maskAgendaTitles() const { return device_.maskAgendaTitles; }

    // Observed properties told on every write.
    const std::optional<Toast>& toast() const { return toasts_->toast(); }
    void showToast(std::string message, std::optional<std::string> masked, Toast::Button button);
    void clearToast() { toasts_->clearToast(); }
    const std::optional<EventSheet>& eventSheet() const { return eventSheet_; }
    void setEventSheet(std::optional<EventSheet> sheet);
    const std::optional<PendingMove>& pendingMove() const { return pendingMove_; }
    void setPendingMove(std::optional<PendingMove> move);
    const std::optional<PendingCompletion>& pendingCompletion() const { return pendingCompletion_; }
    void setPendingCompletion(std::optional<PendingCompletion> completion);
    const std::optional<PendingPlace>& pendingPlace() const { return pendingPlace_; }
    void setPendingPlace(std::optional<PendingPlace> place);

    // Operations and notifications (app/model/operations, app/model/notifications;
    // bodies in AppModelOperations.cpp and AppModelNotifications.cpp).

    // Takes the coming booked calendar events of the things out of the system calendar
    // inside the open change; the calendar passes install it.
    using BookedEventsRemover = std::function<void(const std::set<std::string>& thingIds)>;
    void setBookedEventsRemover(BookedEventsRemover remover) {
        bookedEventsRemover_ = std::move(remover);
    }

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
    const std::optional<ContactSheet>& contactSheet() const { return contactSheet_; }
    void setContactSheet(std::optional<ContactSheet> sheet);
    const std::optional<GroupSheet>& groupSheet() const { return groupSheet_; }
    void setGroupSheet(std::optional<GroupSheet> sheet);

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
    void scheduleNotifications();
    // What gives the title and body of planned requests in the display language, with
    // the names of the state as it is now.
    NotificationService::Renderer notificationRenderer() const;
    bool hasOtherDevices() const;
    std::string reminderDeviceId() const;
    void openNotification(const std::vector<std::string>& trackerIds,
                          std::optional<NotificationPlanner::Kind> kind);
    void announcePresumedDone();
    // The agenda screen's refresh: the calendar access, then the announcements.
    void refreshAgenda();
    // The thing whose detail is open, and the thing chosen in the agenda.
    const std::optional<std::string>& selectedTrackerId() const { return selectedTrackerId_; }
    void setSelectedTrackerId(std::optional<std::string> trackerId);
    const std::optional<std::string>& chosenTrackerId() const { return chosenTrackerId_; }
    void setChosenTrackerId(std::optional<std::string> trackerId);
    // A thing is selected, or a sheet or a pending answer is open.
    bool hasOpenSheet() const;
    // The side-panel views whose list holds the thing, in case order: done (one of its
    // done times), toPlace (the moment list), planned, estimated.
    std::vector<PanelView> panelViews(const std::string& trackerId) const;

signals:
    void stateChanged();
    void agendaAccessChanged();
    void addingForChanged();
    void pendingSuggestionIdChanged();
    void pendingCustomRecursChanged();
    void pendingAddTextChanged();
    void isSettingsRequestedChanged();
    void isFloatingLaneFoldedChanged();
    void hiddenSourcesChanged();
    void hiddenCalendarsChanged();
    void notificationsEnabledChanged();
    void isBackupOfferAnsweredChanged();
    void backupOfferDeclinesChanged();
    void backupOfferDeclinedOnChanged();
    void hasChosenDayChanged();
    void isBookUnavailableChanged();
    void calendarsRevisionChanged();
    void screenChanged();
    void searchChanged();
    void todayOverrideChanged();
    void agendaModeChanged();
    void focusDayChanged();
    void errorMessageChanged();
    void isAddingChanged();
    void settingsTabChanged();
    void panelViewChanged();
    void thingQuestionChanged();
    void followedChangeChanged();
    void toastChanged();
    void eventSheetChanged();
    void pendingMoveChanged();
    void pendingCompletionChanged();
    void pendingPlaceChanged();
    // Operations and notifications.
    void contactSheetChanged();
    void groupSheetChanged();
    void selectedTrackerIdChanged();
    void chosenTrackerIdChanged();
    // A notification was opened: the shell brings the window to the front.
    void bringToFrontRequested();

private:
    // The after-set work of every write of the state, whole (setState) or of a few
    // lines (editState); `differs` tells whether the state changed.
    void didSetState(bool differs);
    // Stores the value; tells the signal's observers only when it differs.
    template <class T> void store(T& field, T value, void (AppModel::*changed)());

    void readLaunchOverrides();
    bool loadState();
    void start();
    void watchActivation();
    void onActivation();
    void setIsBookUnavailable(bool unavailable);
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
    std::optional<std::string> calendarTitle(const std::string& calendarId) const override;
    std::string timeZoneId() const override { return services_.timeZoneId; }

    AppModelServices services_;
    DeviceSettings device_;
    GlobalState state_;
    std::int64_t stateRevision_ = 0;
    bool isBookUnavailable_ = false;
    bool started_ = false;
    std::int64_t calendarsRevision_ = 0;
    Screen screen_ = Screen::agenda;
    std::string search_;
    std::optional<CalendarDate> todayOverride_;
    AgendaMode agendaMode_ = AgendaMode::week;
    std::optional<CalendarDate> focusDay_;
    std::optional<std::string> errorMessage_;
    bool isAdding_ = false;
    SettingsTab settingsTab_ = SettingsTab::agenda;
    PanelView panelView_ = PanelView::toPlace;
    std::optional<ThingQuestion> thingQuestion_;
    std::optional<FollowedChange> followedChange_;
    std::optional<Recipient> addingFor_;
    std::optional<std::string> pendingSuggestionId_;
    std::optional<bool> pendingCustomRecurs_;
    std::optional<std::string> pendingAddText_;
    bool isSettingsRequested_ = false;
    std::optional<EventSheet> eventSheet_;
    std::optional<PendingMove> pendingMove_;
    std::optional<PendingCompletion> pendingCompletion_;
    std::optional<PendingPlace> pendingPlace_;
    MainAgendaChoice mainAgendaChoice_;
    AgendaLinks links_;
    std::optional<AppActivity::WaitId> activationWait_;
    CalendarService::Access agendaAccess_ = CalendarService::Access::notDetermined;
    std::map<std::string, std::string> pendingCopies_;
    mutable std::optional<ThingIndex> thingIndex_;
    mutable std::int64_t thingIndexRevision_ = -1;
    BookingEventWriter bookingEventWriter_;

    std::unique_ptr<ToastShelf> toasts_;
    std::unique_ptr<StateStore> stateStore_;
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
    // Bumped, always told, each time the passing watch fires.
    std::int64_t passingRevision() const { return passingRevision_; }
    // The booked appointment the passing watch waits for; none when no watch runs.
    const std::optional<LocalDateTime>& passingWatchAt() const {
        return listingCache_->passingWatch().at();
    }

signals:
    void passingRevisionChanged();

private:
    void notePassing();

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
    BookedEventsRemover bookedEventsRemover_;
    std::optional<ContactSheet> contactSheet_;
    std::optional<GroupSheet> groupSheet_;
    std::optional<std::string> selectedTrackerId_;
    std::optional<std::string> chosenTrackerId_;
    std::optional<std::vector<ReminderDevice::Member>> accountDevices_;
    mutable std::optional<CountryData> contentCache_;
    std::unique_ptr<Hosts, HostsDeleter> hosts_;
    std::unique_ptr<PeopleEdits> people_;
    std::unique_ptr<SettingsWrites> settings_;
    std::unique_ptr<ThingEdits> things_;
    std::unique_ptr<ReceivedState> received_;
    std::unique_ptr<NotificationRefresh> notificationRefresh_;

    // Cloud sync: the driver, the presence reporter and what the model gives the
    // driver (AppModelCloud.cpp).
public:
    SyncDriver& cloud() { return *cloud_; }
    PresenceReporting& presence() { return *presence_; }
    // The names on a shared thing's card while the user has a share name.
    std::optional<ShareCardLabels> shareLabels(const Tracker& tracker) const;
    // The toast for the last completion received through a shared card.
    void showShareNews(const std::vector<ShareCompletion>& completions);

private:
    void installSyncCallbacks();
    void startCloud();
    // The names of whom things are for, read once per state revision: a sharing pass
    // asks for every thing's labels.
    const PersonNames& personNames() const;
    mutable std::shared_ptr<const PersonNames> personNames_;
    mutable std::int64_t personNamesRevision_ = -1;
    std::unique_ptr<PresenceReporting> presence_;
    std::unique_ptr<SyncDriver> cloud_;
    std::unique_ptr<LocalChangeNotice> syncChanges_;
};

} // namespace norvalle
