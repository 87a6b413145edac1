#pragma once

// The cloud sync driver: when this device exchanges its changes with the account's
// journal, how failures are retried, the push at quit, the sharing pass, signing up,
// in and out, and the account's devices.

#include "app/clock/Clock.hpp"
#include "app/network/StoppableTransport.hpp"
#include "app/storage/Keychain.hpp"
#include "app/storage/ObservedValue.hpp"
#include "app/storage/StateStore.hpp"
#include "app/storage/UserDefaults.hpp"
#include "app/sync/SavedAccount.hpp"
#include "app/sync/SyncDriver.hpp"
#include "app/sync/SyncPlatform.hpp"
#include "app/sync/SyncTiming.hpp"
#include "app/sync/Workers.hpp"
#include "core/cloud/CloudClient.hpp"
#include "core/cloud/CloudError.hpp"
#include "core/cloud/SyncNotice.hpp"
#include "core/journal/JournalReport.hpp"
#include "core/journal/MassDeletion.hpp"

#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

namespace norvalle {

// What the driver is made with. All references must outlive it.
struct CloudSyncServices {
    Clock& clock;
    UserDefaults& defaults;
    Keychain& keychain;
    // Every request goes through it; a stopped pass aborts its request under way.
    std::shared_ptr<StoppableTransport> transport;
    // The requests of signing up and in, which the account wizard waits for with its
    // sheet held: bounded, so that a service that never answers lets the wizard go.
    std::shared_ptr<StoppableTransport> accountTransport;
    ActivationNotices& activation;
    WakeNotices& wake;
    NetworkMonitor& network;
    SyncTiming timing;
    CloudLimits limits;
    // "https://" and the api host; the server name keys the token, the saved state and
    // the book's owner.
    std::string baseURL;
    std::string serverName;
    // This device as the account lists it, and the user's region and language.
    std::string deviceName;
    std::optional<std::string> region;
    std::string language;
};

// Lives on the interface thread. Requests and passes run on worker threads with a stop
// token; their results are applied here. Each observed property has one signal,
// emitted when a write changes it (`saved` on every write, `passCount` on every rise).
class CloudSync final : public SyncDriver {
    Q_OBJECT

public:
    struct JournalState {
        std::int64_t epoch = 0;
        std::int64_t cursor = 0;
        std::int64_t base = 0;
        std::int64_t copyLines = 0;
        bool sendMassDeletion = false;
        bool operator==(const JournalState&) const = default;
    };
    using QuitCompletion = std::function<void(std::optional<JournalReport>)>;

    // Restores the saved account state and starts reading the token off this thread;
    // sync is off until the keychain answers, and stays off for the run when it does not.
    CloudSync(StateStore& store, CloudSyncServices services, QObject* parent = nullptr);
    ~CloudSync() override;

    // SyncDriver.
    void setCurrentState(CurrentState callback) override { currentState_ = std::move(callback); }
    void setIsStateEmpty(StateEmpty callback) override { isStateEmpty_ = std::move(callback); }
    void setCurrentLines(CurrentLines callback) override { currentLines_ = std::move(callback); }
    void setChangedLines(ChangedLines callback) override { changedLines_ = std::move(callback); }
    void setThingLines(ThingLines callback) override { thingLines_ = std::move(callback); }
    void setReceive(Receive callback) override { receive_ = std::move(callback); }
    void setPutBack(PutBack callback) override { putBack_ = std::move(callback); }
    void setOnJoined(Notice callback) override { onJoined_ = std::move(callback); }
    void setShareLabels(ShareLabels callback) override { shareLabels_ = std::move(callback); }
    void setCurrentDay(CurrentDay callback) override { currentDay_ = std::move(callback); }
    void setOnShareNews(ShareNews callback) override { onShareNews_ = std::move(callback); }
    void setOnDevices(Notice callback) override { onDevices_ = std::move(callback); }
    void start() override;
    void noteChange() override;
    void refreshAccount() override { refreshAccount({}); }
    bool pushAtQuit(std::function<void()> done) override;
    SyncPhase phase() const override { return phase_; }
    bool leftTheVault() const override { return leftTheVault_; }
    std::optional<SyncNotice::Notice> shownNotice() const override;
    void dismissNotice(const SyncNotice::Notice& notice) override { dismiss(notice); }
    void setOnNoticeChange(Notice callback) override { onNoticeChange_ = std::move(callback); }
    const std::optional<std::vector<AccountDevice>>& devices() const override {
        return saved_.devices;
    }
    const std::optional<SyncStop>& stop() const override { return stop_; }
    const std::optional<Signup>& signup() const override { return signup_; }
    bool isSyncing() const override { return isSyncing_; }
    bool needsUpdate() const override { return needsUpdate_; }
    const std::optional<MassDeletion>& massDeletion() const override { return massDeletion_; }
    const SavedAccount& saved() const override { return saved_; }
    const std::optional<OtherAccount>& otherAccount() const override { return otherAccount_; }
    bool devicesUnreachable() const override { return devicesUnreachable_; }
    bool hasPendingSession() const override { return pendingSession_.has_value(); }

    // Observed state beside the driver's interface.
    const std::optional<std::string>& lastError() const { return lastError_; }
    std::int64_t passCount() const { return passCount_; }
    const std::optional<SyncReason>& lastReason() const { return lastReason_; }
    std::int64_t stallCheck() const { return stallCheck_; }

    // Not observed.
    const std::optional<JournalState>& journalState() const { return journalState_; }
    std::int64_t changeCount() const { return changeCount_; }
    std::int64_t sentCount() const { return sentCount_; }
    std::int64_t failures() const { return failures_; }
    const std::optional<BootTime>& firstUnsent() const { return firstUnsent_; }
    const std::optional<BootTime>& blockedUntil() const { return blockedUntil_; }
    bool dueOnNetwork() const { return dueOnNetwork_; }
    bool isRunning() const { return running_; }
    // Requests and book work of the driver still under way on workers.
    std::size_t runningJobs() const { return workers_.running(); }
    bool hasToken() const { return token_.has_value(); }
    // The keychain has answered the reading of the session, or given up.
    bool keychainAnswered() const { return keychainAnswered_; }
    const std::string& serverName() const { return services_.serverName; }
    // The server name, "/" and the saved e-mail in lower case: whose journal memory it is.
    std::string ownerName() const;

    // Triggers (see also start and noteChange).
    void kick(SyncReason reason);
    void didBecomeActive();
    void didWake() { kick(SyncReason::wake); }
    void pathChanged(bool satisfied);
    void backgroundActivityFired() { kick(SyncReason::background); }

    // The notice the banner shows now, and closing one.
    std::optional<SyncNotice::Notice> notice() const;
    void dismiss(const SyncNotice::Notice& notice);

    // Quit: true when termination must wait for `completion`, called once on this
    // thread within the quit waiting time; false when off, a mass deletion is held or
    // nothing is unsent (the completion is then never called).
    bool quit(QuitCompletion completion);
    // Applies the report of the quit push; waits for the book.
    void applyQuitReport(const std::optional<JournalReport>& report);

    // Sharing.
    void createShare(const std::string& thingId, const std::string& recipient,
                     ShareDone done) override;
    void stopSharing(const SharedLink& link, Done done) override;

    // Sign-up and sign-in.
    void logIn(const std::string& email, const std::string& password, Done done) override;
    void signInWithCode(const std::string& code, Done done) override;
    void sendSignupCode(const std::string& email, Done done) override;
    void verifySignupCode(const std::string& code, Done done) override;
    void createPassword(const std::string& password, bool marketingConsent, Done done) override;
    void abandonSignup() override { setSignup(std::nullopt); }
    void keepBookForOtherAccount(Done done) override { answerOtherAccount({}, std::move(done)); }
    void emptyBookForOtherAccount(std::function<void()> eraseBook, Done done) override {
        answerOtherAccount(std::move(eraseBook), std::move(done));
    }
    void dropPendingSession() override;

    // The account, its devices and leaving.
    void refreshAccount(std::function<void()> done);
    void refreshDevices(Done done) override;
    void removeDevice(const AccountDevice& device, Done done) override;
    void syncNow(std::function<void(bool allSent)> done) override;
    void answerMassDeletion(bool send, std::function<void()> done) override;
    void leave(bool forgetEmail, std::function<void()> done) override;
    void signOut(std::optional<SyncStop> stop, bool keepEmail);

signals:
    void lastErrorChanged();
    void passCountChanged();
    void lastReasonChanged();
    void stallCheckChanged();

private:
    struct PassStart;
    struct Pass;
    struct PassResult;
    struct LineResult;
    struct LineStore;
    // Where a pass left the model's state and the book's account copy holding the same
    // lines: the state's revision and the account copy's then. The next pass starts from
    // the lines the state wrote since, when the model can tell them.
    struct LineBasis {
        std::int64_t stateRevision = 0;
        std::uint64_t accountRevision = 0;
    };

    void setPhase(SyncPhase phase) {
        storeObserved(*this, phase_, phase, &CloudSync::phaseChanged);
    }
    void setSignup(std::optional<Signup> signup) {
        storeObserved(*this, signup_, std::move(signup), &CloudSync::signupChanged);
    }
    void setIsSyncing(bool syncing) {
        storeObserved(*this, isSyncing_, syncing, &CloudSync::isSyncingChanged);
    }
    void setStop(std::optional<SyncStop> stop) {
        storeObserved(*this, stop_, stop, &CloudSync::stopChanged);
    }
    void setLastError(std::optional<std::string> error) {
        storeObserved(*this, lastError_, std::move(error), &CloudSync::lastErrorChanged);
    }
    void setLastReason(SyncReason reason) {
        storeObserved(*this, lastReason_, std::optional(reason), &CloudSync::lastReasonChanged);
    }
    void setOtherAccount(std::optional<OtherAccount> other) {
        storeObserved(*this, otherAccount_, std::move(other), &CloudSync::otherAccountChanged);
    }
    void setDevicesUnreachable(bool unreachable) {
        storeObserved(*this, devicesUnreachable_, unreachable,
                      &CloudSync::devicesUnreachableChanged);
    }
    void setMassDeletion(std::optional<MassDeletion> deletion) {
        storeObserved(*this, massDeletion_, std::move(deletion), &CloudSync::massDeletionChanged);
    }
    // Every write of the saved state is told and written to the user defaults.
    template <class Change> void changeSaved(Change change) {
        change(saved_);
        emit savedChanged();
        save();
    }

    // Creation and the shared small operations.
    struct KeychainAnswer {
        Keychain::Lookup token;
        Keychain::Lookup code;
    };
    void restoreSaved();
    void readKeychain();
    void takeKeychain(const KeychainAnswer& answer);
    void save();
    void halt(SyncStop stop);
    void updatePhase() { setPhase(token_ ? SyncPhase::on : SyncPhase::off); }
    SyncNotice::State noticeState(bool signedIn) const;
    std::string tokenAccount() const { return services_.serverName + "/token"; }
    std::string codeAccount() const { return services_.serverName + "/code"; }
    std::string timeStamp() const;
    std::optional<std::string> region() const;
    DeviceRegistration deviceRegistration() const;
    // A client of the account (token and region) or of sign-in (neither, over the
    // account transport), whose requests give up when `stop` is requested.
    CloudClient makeClient(std::stop_token stop = {}) const;
    CloudClient signInClient(std::stop_token stop = {}) const;
    CloudClient clientFor(std::optional<std::string> token, std::optional<std::string> region,
                          std::stop_token stop) const;
    CloudClient clientOver(std::shared_ptr<StoppableTransport> transport,
                           std::optional<std::string> token, std::optional<std::string> region,
                           std::stop_token stop) const;

    // Timers.
    void armStallTimer();
    void armRetryTimer(std::int64_t seconds);
    void cancelChangeTimer();
    void armBackgroundTimer();

    // The pass.
    void runPass(std::function<void()> finished);
    // Whether answers asked under `token` still apply: sync is on under it.
    bool answersTo(const std::optional<std::string>& token) const;
    bool answersTo(const Pass& pass) const;
    // The model's lines under the keys, as it holds them now.
    GlobalState modelLines(const std::set<std::string>& keys);
    void runWholePass(const std::shared_ptr<Pass>& pass);
    void runLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis, LinesSince lines);
    void storeLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis,
                       std::int64_t stateRevision, LineResult result);
    void passFailed(const std::exception_ptr& error, const std::shared_ptr<Pass>& pass);
    void applyJournalReport(PassResult result, const std::shared_ptr<Pass>& pass);
    void afterStore(const std::shared_ptr<Pass>& pass);
    void endPass(const std::shared_ptr<Pass>& pass);
    void correctClock(const std::optional<std::chrono::system_clock::time_point>& serverDate);
    void handleFailure(const std::string& code, std::optional<std::int64_t> retryAfter);
    void noteSuccess();
    void noteFailure();
    void whenNoPassRuns(std::function<void()> then);

    // Quit.
    void startQuitPush();
    void finishQuit(std::optional<JournalReport> report);

    // Sharing: the sharing pass and the link operations take turns.
    void runSharingPass(std::function<void()> finished);
    // The sharing pass reads the service on one worker, then works on another with as
    // little of the state as the reading needs.
    struct SharingRun;
    void workOnShares(const std::shared_ptr<const SharingRun>& run, ShareReading reading);
    StateCopy sharingState(const ShareReading& reading);
    void endSharingPass(const SharingRun& run, const std::exception_ptr& error);
    void applyShareReport(const ShareReport& report);
    void takeShareTurn(std::function<void()> work);
    void releaseShareTurn();

    // Sign-in.
    void signIn(std::function<Session(const CloudClient&)> call, bool fromCode, Done done);
    void adopt(Session session, bool fromCode, Done done);
    void join(Session session, Done done);
    // Writes the token into the keychain; on failure the device leaves the account again.
    bool storeToken(const Session& session);
    void joinStored(Session session);
    void answerOtherAccount(std::function<void()> eraseBook, Done done);
    void removeDeviceInBackground(const std::string& token);
    void applyAccount(const Account& account);

    StateStore& store_;
    CloudSyncServices services_;
    Workers workers_{*this};

    // Observed.
    SyncPhase phase_ = SyncPhase::off;
    std::optional<Signup> signup_;
    bool isSyncing_ = false;
    std::optional<SyncStop> stop_;
    std::optional<std::string> lastError_;
    bool needsUpdate_ = false;
    std::optional<MassDeletion> massDeletion_;
    std::int64_t passCount_ = 0;
    std::optional<SyncReason> lastReason_;
    SavedAccount saved_;
    std::optional<OtherAccount> otherAccount_;
    bool devicesUnreachable_ = false;
    std::int64_t stallCheck_ = 0;

    std::optional<JournalState> journalState_;
    std::optional<LineBasis> lineBasis_;
    bool leftTheVault_ = false;
    bool keychainAnswered_ = false;
    std::optional<std::string> token_;
    std::int64_t changeCount_ = 0;
    std::int64_t sentCount_ = 0;
    std::optional<BootTime> firstUnsent_;
    Timer changeTimer_;
    Timer retryTimer_;
    Timer stallTimer_;
    Timer backgroundTimer_;
    std::int64_t failures_ = 0;
    std::optional<BootTime> blockedUntil_;
    bool running_ = false;
    bool again_ = false;
    bool networkUp_ = true;
    bool dueOnNetwork_ = false;
    bool started_ = false;
    bool devicesReadThisLaunch_ = false;
    std::optional<BootTime> accountReadAt_;
    std::optional<Session> pendingSession_;
    // Stops the pass under way (sign-out, halt, the end of the quit wait).
    std::stop_source passStop_;
    std::vector<std::function<void()>> passEndWaiters_;
    bool shareTurnTaken_ = false;
    std::deque<std::function<void()>> shareTurns_;
    // Every request of the account (reads, devices, links, sign-in) gives up at sign-out.
    std::stop_source accountStop_;
    // The quit push.
    bool quitting_ = false;
    QuitCompletion quitCompletion_;
    Timer quitTimer_;
    bool quitTimeUp_ = false;
    std::stop_source quitStop_;

    CurrentState currentState_ = [] { return copied(GlobalState{}); };
    // Until set, told from a copy of the current state.
    StateEmpty isStateEmpty_ = [this] { return currentState_().get()->isEmpty(); };
    // Until set, the lines are read from a copy of the current state.
    CurrentLines currentLines_;
    // Until set, nothing is told apart: every pass reads the whole state.
    ChangedLines changedLines_ = [](std::optional<std::int64_t>) { return LinesSince{}; };
    // Until set, the things' records are read from a copy of the current state.
    ThingLines thingLines_;
    Receive receive_ = [](const GlobalState&) {};
    PutBack putBack_ = [](const std::set<std::string>&, const GlobalState&) {};
    Notice onJoined_ = [] {};
    ShareLabels shareLabels_ = [] {
        return [](const Tracker&) { return std::optional<ShareCardLabels>(); };
    };
    CurrentDay currentDay_;
    ShareNews onShareNews_ = [](const std::vector<ShareCompletion>&) {};
    Notice onDevices_ = [] {};
    Notice onNoticeChange_ = [] {};
};

} // namespace norvalle
