/*
 * The fakes here share one SyncDriverLog, which the test owns and which must outlive them, since
 * each keeps a reference to it. The factory hands that log to every driver and presence reporter
 * it makes. The driver stores the model's callbacks in it for the test to call, reads its own
 * state back from it, and turns each request of a screen into a line of text plus, where an answer
 * is expected, a queued callback. The driver never calls a queued callback itself: the test takes
 * it from the queue and calls it.
 */
#pragma once

// A sync driver and presence reporter that only record what the model and the screens
// ask of them; the test answers the requests and changes the driver's state.

#include "app/sync/SyncFactory.hpp"

#include <deque>

namespace norvalle {

// Declared ahead because the log points to the driver, while the driver's inline methods need the
// log's full definition.
class FakeSyncDriver;

// What the fakes were asked, kept by the test; the fakes themselves belong to the model.
struct SyncDriverLog {
    // No fake resets these counts, so a test of one step compares with the count it read before
    // that step.
    int changes = 0;
    int starts = 0;
    int presenceStarts = 0;
    int accountRefreshes = 0;
    SyncPhase phase = SyncPhase::off;
    bool leftTheVault = false;
    // Kept apart from `saved`: the driver's saved() replaces that state's own devices with these,
    // so changing this field alone changes both devices() and saved().
    std::optional<std::vector<AccountDevice>> devices;
    // The callbacks the model installed.
    SyncDriver::CurrentState currentState;
    SyncDriver::StateEmpty isStateEmpty;
    SyncDriver::CurrentLines currentLines;
    SyncDriver::ChangedLines changedLines;
    SyncDriver::ThingLines thingLines;
    SyncDriver::ShareLabels shareLabels;
    SyncDriver::CurrentDay currentDay;
    SyncDriver::ShareNews onShareNews;
    SyncDriver::Notice onDevices;
    SyncDriver::Notice onJoined;
    SyncDriver::Receive receive;
    SyncDriver::PutBack putBack;
    // The notice the driver would show and the one the user closed.
    std::optional<SyncNotice::Notice> notice;
    // Holds only the closed notice's id. The notice itself stays in `notice`, and shownNotice()
    // compares the two.
    std::optional<std::string> dismissedNotice;
    SyncDriver::Notice onNoticeChange;
    // The state the screens read; the driver's setters below tell its signals.
    std::optional<SyncStop> stop;
    // The driver has no setter for this or the three fields that follow, so a test that writes
    // them changes what the getters return without emitting any signal.
    std::optional<SyncDriver::Signup> signup;
    bool isSyncing = false;
    bool needsUpdate = false;
    std::optional<MassDeletion> massDeletion;
    // Its devices are `devices` above.
    SavedAccount saved;
    std::optional<SyncDriver::OtherAccount> otherAccount;
    bool devicesUnreachable = false;
    bool hasPendingSession = false;
    // The requests of the screens, each as its name and arguments (never a password),
    // in order, and the answers they wait for, oldest first.
    std::vector<std::string> requests;
    // Positions here do not match those in `requests`: abandonSignup and dropPendingSession expect
    // no answer and queue nothing, and createShare queues in `unansweredShares`. After
    // abandonSignup and then syncNow, `requests` holds two lines but this queue one callback.
    std::deque<SyncDriver::Done> unanswered;
    std::deque<SyncDriver::ShareDone> unansweredShares;
    // The driver the model holds, once made.
    FakeSyncDriver* driver = nullptr;
};

// Holds almost nothing of its own, so what a test put in the log before the model made its driver
// is what that driver reports from its first call.
class FakeSyncDriver final : public SyncDriver {
public:
    explicit FakeSyncDriver(SyncDriverLog& log) : log_(log) { log_.driver = this; }
    ~FakeSyncDriver() override {
        // A second driver on the same log may be made before the first is destroyed, as when a
        // unique_ptr is assigned a new one. The pointer then already names the newer driver, and
        // the older one must not clear it.
        if (log_.driver == this)
            log_.driver = nullptr;
    }

    // The driver's state changing, told as the driver tells it.
    void setPhase(SyncPhase phase) {
        // The log changes before the signal goes out, so that a slot connected directly and
        // calling phase() reads the new value. The other two setters keep the same order.
        log_.phase = phase;
        emit phaseChanged();
    }
    void setStop(std::optional<SyncStop> stop) {
        log_.stop = stop;
        emit stopChanged();
    }
    void setSaved(SavedAccount saved) {
        // The devices are copied first because the next line moves `saved` away.
        log_.devices = saved.devices;
        log_.saved = std::move(saved);
        emit savedChanged();
    }

    // This setter and those like it keep only the latest callback. It stays in the log after the
    // driver is destroyed, so a test must not call one whose captures are gone.
    void setCurrentState(CurrentState callback) override {
        log_.currentState = std::move(callback);
    }
    void setIsStateEmpty(StateEmpty callback) override { log_.isStateEmpty = std::move(callback); }
    void setCurrentLines(CurrentLines callback) override {
        log_.currentLines = std::move(callback);
    }
    void setChangedLines(ChangedLines callback) override {
        log_.changedLines = std::move(callback);
    }
    void setThingLines(ThingLines callback) override { log_.thingLines = std::move(callback); }
    void setReceive(Receive callback) override { log_.receive = std::move(callback); }
    void setPutBack(PutBack callback) override { log_.putBack = std::move(callback); }
    void setOnJoined(Notice callback) override { log_.onJoined = std::move(callback); }
    void setShareLabels(ShareLabels callback) override { log_.shareLabels = std::move(callback); }
    void setCurrentDay(CurrentDay callback) override { log_.currentDay = std::move(callback); }
    void setOnShareNews(ShareNews callback) override { log_.onShareNews = std::move(callback); }
    void setOnDevices(Notice callback) override { log_.onDevices = std::move(callback); }
    void start() override { ++log_.starts; }
    void noteChange() override { ++log_.changes; }
    void refreshAccount() override { ++log_.accountRefreshes; }
    // Answers that there is nothing to wait for and drops the callback uncalled.
    bool pushAtQuit(std::function<void()>) override { return false; }
    SyncPhase phase() const override { return log_.phase; }
    bool leftTheVault() const override { return log_.leftTheVault; }
    std::optional<SyncNotice::Notice> shownNotice() const override {
        // Gives the log's notice only while SyncNotice::isShown accepts it against the dismissed
        // id, so a dismissed notice need not be removed from the log.
        return SyncNotice::isShown(log_.notice, log_.dismissedNotice) ? log_.notice : std::nullopt;
    }
    void dismissNotice(const SyncNotice::Notice& notice) override {
        // The id is stored before the callback runs, so that a listener asking shownNotice()
        // already sees the dismissal. The callback is called without a check, so setOnNoticeChange
        // must have installed one first.
        log_.dismissedNotice = notice.id();
        log_.onNoticeChange();
    }
    void setOnNoticeChange(Notice callback) override { log_.onNoticeChange = std::move(callback); }
    const std::optional<std::vector<AccountDevice>>& devices() const override {
        return log_.devices;
    }

    const std::optional<SyncStop>& stop() const override { return log_.stop; }
    const std::optional<Signup>& signup() const override { return log_.signup; }
    bool isSyncing() const override { return log_.isSyncing; }
    bool needsUpdate() const override { return log_.needsUpdate; }
    const std::optional<MassDeletion>& massDeletion() const override { return log_.massDeletion; }
    // The saved state with the log's devices.
    const SavedAccount& saved() const override {
        // Rebuilt at each call, because the result is a reference and needs an object that
        // outlives the call. A reference kept from an earlier call therefore shows the newer
        // values after the next one.
        shownSaved_ = log_.saved;
        shownSaved_.devices = log_.devices;
        return shownSaved_;
    }
    const std::optional<OtherAccount>& otherAccount() const override { return log_.otherAccount; }
    bool devicesUnreachable() const override { return log_.devicesUnreachable; }
    bool hasPendingSession() const override { return log_.hasPendingSession; }

    // The password parameter is left unnamed and out of the recorded line; only the email is kept.
    void logIn(const std::string& email, const std::string&, Done done) override {
        request("logIn " + email, std::move(done));
    }
    void signInWithCode(const std::string& code, Done done) override {
        request("signInWithCode " + code, std::move(done));
    }
    void sendSignupCode(const std::string& email, Done done) override {
        request("sendSignupCode " + email, std::move(done));
    }
    void verifySignupCode(const std::string& code, Done done) override {
        request("verifySignupCode " + code, std::move(done));
    }
    // Records the consent choice in words, "createPassword consent" or "createPassword no
    // consent", and leaves the password out.
    void createPassword(const std::string&, bool marketingConsent, Done done) override {
        request(std::string("createPassword ") + (marketingConsent ? "consent" : "no consent"),
                std::move(done));
    }
    void abandonSignup() override { log_.requests.push_back("abandonSignup"); }
    void keepBookForOtherAccount(Done done) override {
        request("keepBookForOtherAccount", std::move(done));
    }
    // The first callback is dropped without being called; only `done` is queued for the test.
    void emptyBookForOtherAccount(std::function<void()>, Done done) override {
        request("emptyBookForOtherAccount", std::move(done));
    }
    void dropPendingSession() override { log_.requests.push_back("dropPendingSession"); }
    void refreshDevices(Done done) override { request("refreshDevices", std::move(done)); }
    void removeDevice(const AccountDevice& device, Done done) override {
        request("removeDevice " + device.id, std::move(done));
    }
    void syncNow(std::function<void(bool)> done) override {
        // Wraps the screen's bool callback so that it fits the common queue: answering with no
        // error calls done(true), and answering with an error calls done(false).
        request("syncNow",
                [done = std::move(done)](const std::optional<CloudError>& error) { done(!error); });
    }
    void answerMassDeletion(bool send, std::function<void()> done) override {
        // The wrapper ignores the error, so the screen's callback runs the same way whether the
        // test answers with success or failure.
        request(send ? "answerMassDeletion send" : "answerMassDeletion putBack",
                [done = std::move(done)](const std::optional<CloudError>&) { done(); });
    }
    void leave(bool forgetEmail, std::function<void()> done) override {
        request(forgetEmail ? "leave forgetEmail" : "leave keepEmail",
                [done = std::move(done)](const std::optional<CloudError>&) { done(); });
    }
    void createShare(const std::string& thingId, const std::string& recipient,
                     ShareDone done) override {
        // Does not go through request(), because a share's answer has another type and needs its
        // own queue.
        log_.requests.push_back("createShare " + thingId + " " + recipient);
        log_.unansweredShares.push_back(std::move(done));
    }
    void stopSharing(const SharedLink& link, Done done) override {
        request("stopSharing " + link.id, std::move(done));
    }

private:
    // Both entries are added in the same call, so the newest unanswered callback belongs to the
    // line just recorded.
    void request(std::string named, Done done) {
        log_.requests.push_back(std::move(named));
        log_.unanswered.push_back(std::move(done));
    }

    SyncDriverLog& log_;
    // Mutable because saved() is const yet refills it at each call.
    mutable SavedAccount shownSaved_;
};

// Only starts reach the log, and they are counted whether or not reporting is enabled.
class FakePresence final : public PresenceReporting {
public:
    explicit FakePresence(SyncDriverLog& log) : log_(log) {}
    void start() override { ++log_.presenceStarts; }
    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }

private:
    SyncDriverLog& log_;
    // Kept in the object rather than the log, so each reporter the factory makes begins enabled
    // whatever was set on an earlier one.
    bool enabled_ = true;
};

class FakeSyncFactory final : public SyncFactory {
public:
    explicit FakeSyncFactory(SyncDriverLog& log) : log_(log) {}
    std::unique_ptr<PresenceReporting> makePresence() override {
        return std::make_unique<FakePresence>(log_);
    }
    // The state store is not used. Each call makes a new driver on the same log, owned by the
    // caller, so recorded requests and state carry over from one driver to the next.
    std::unique_ptr<SyncDriver> makeDriver(StateStore&) override {
        return std::make_unique<FakeSyncDriver>(log_);
    }

private:
    SyncDriverLog& log_;
};

} // namespace norvalle
