#pragma once

// What the application model and the screens need of the sync driver: the callbacks the
// model installs, the start, the count of local changes and the account refresh; and
// for the backup screens and the share form, the driver's observed state, signing up
// and in, the account's devices, leaving, syncing now, the mass-deletion answer and
// the share links. CloudSync is the driver; the model's tests use a fake.

#include "app/sync/SavedAccount.hpp"
#include "app/sync/SyncEnums.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/Tracker.hpp"
#include "core/cloud/AccountRecords.hpp"
#include "core/cloud/CloudError.hpp"
#include "core/cloud/ShareCard.hpp"
#include "core/cloud/ShareRecords.hpp"
#include "core/cloud/SyncNotice.hpp"
#include "core/journal/MassDeletion.hpp"
#include "core/records/GlobalState.hpp"
#include "core/records/ShareCompletion.hpp"

#include <QObject>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace norvalle {

// Lives on the interface thread. Each observed property has one signal, emitted when a
// write changes it; `saved` is told on every write. The operations that talk to the
// service answer through their callback, on the interface thread.
class SyncDriver : public QObject {
    Q_OBJECT

public:
    // The model's state as it stands when asked, copied off the interface thread: read
    // it (`.get()`) where the work runs, never on the interface thread.
    using StateCopy = std::shared_future<std::shared_ptr<const GlobalState>>;
    using CurrentState = std::function<StateCopy()>;
    using StateEmpty = std::function<bool()>;
    // The lines of the model's state under the line keys (BookLine's restricted).
    using CurrentLines = std::function<GlobalState(const std::set<std::string>& keys)>;
    // What the model's state wrote since a revision it told before: its revision now
    // and, when the model can tell, the line keys written since and the lines the state
    // holds under them. No keys when asked for no revision, when the state was set
    // whole since, or when more was written than is worth telling apart.
    struct LinesSince {
        std::int64_t revision = 0;
        std::optional<std::set<std::string>> keys;
        GlobalState lines;
    };
    using ChangedLines = std::function<LinesSince(std::optional<std::int64_t> revision)>;
    // The records of the given things: their thing records, the occurrence and anchor
    // records that name them, as the state holds them.
    using ThingLines = std::function<GlobalState(const std::set<std::string>& thingIds)>;
    using Receive = std::function<void(const GlobalState&)>;
    using PutBack = std::function<void(const std::set<std::string>& keys, const GlobalState&)>;
    using Notice = std::function<void()>;
    // The labels of a thing's share card, safe to call on any thread.
    using CardLabels = std::function<std::optional<ShareCardLabels>(const Tracker&)>;
    // The labelling as the model's state tells it now.
    using ShareLabels = std::function<CardLabels()>;
    using CurrentDay = std::function<CalendarDate()>;
    using ShareNews = std::function<void(const std::vector<ShareCompletion>&)>;

    // The progress of a sign-up by e-mail.
    struct Signup {
        enum class Step { codeSent, newAccount, existingAccount };
        Step step;
        std::string email;
        std::string token; // the sign-up token of newAccount
        bool operator==(const Signup&) const = default;
    };
    // The account just signed into differs from the one the book came from.
    struct OtherAccount {
        std::string former; // empty when none is known
        std::string email;
        bool operator==(const OtherAccount&) const = default;
    };
    // A failed request's error, or none on success.
    using Done = std::function<void(const std::optional<CloudError>&)>;
    using ShareDone = std::function<void(std::variant<SharedLink, CloudError>)>;

    explicit SyncDriver(QObject* parent = nullptr) : QObject(parent) {}
    ~SyncDriver() override;

    // A copy of `state` made here, ready at once.
    static StateCopy copied(GlobalState state) {
        std::promise<std::shared_ptr<const GlobalState>> made;
        made.set_value(std::make_shared<const GlobalState>(std::move(state)));
        return made.get_future().share();
    }

    // The model's callbacks, called on the interface thread; until set, the defaults:
    // an empty state, its lines, nothing done, no labels, the device's day. `receive` is given the
    // lines a pass brought (those of its merged state that differ from the state it
    // started from) to merge into the model's state.
    virtual void setCurrentState(CurrentState callback) = 0;
    virtual void setIsStateEmpty(StateEmpty callback) = 0;
    virtual void setCurrentLines(CurrentLines callback) = 0;
    virtual void setChangedLines(ChangedLines callback) = 0;
    virtual void setThingLines(ThingLines callback) = 0;
    virtual void setReceive(Receive callback) = 0;
    virtual void setPutBack(PutBack callback) = 0;
    virtual void setOnJoined(Notice callback) = 0;
    virtual void setShareLabels(ShareLabels callback) = 0;
    virtual void setCurrentDay(CurrentDay callback) = 0;
    virtual void setOnShareNews(ShareNews callback) = 0;
    virtual void setOnDevices(Notice callback) = 0;

    // Installs the observers, the network monitor and the background timer, then asks
    // for a pass with the launch reason. Called once.
    virtual void start() = 0;
    // Counts one local change and, while on, restarts the change timer.
    virtual void noteChange() = 0;
    // Reads the account from the service while signed in; failures are silent.
    virtual void refreshAccount() = 0;

    // The last push at quit: true when one runs, and `done` is called on the interface
    // thread once it has ended and its report is stored, or the quit wait ran out;
    // false when there is nothing to push (`done` is then never called).
    virtual bool pushAtQuit(std::function<void()> done) = 0;

    virtual SyncPhase phase() const = 0;
    // The legacy vault clean-up ran at this start.
    virtual bool leftTheVault() const = 0;

    // The sync notice to show now: none, or one the user has not closed (a held mass
    // deletion shows whatever was closed).
    virtual std::optional<SyncNotice::Notice> shownNotice() const = 0;
    // Keeps a notice hidden while it lasts, across launches.
    virtual void dismissNotice(const SyncNotice::Notice& notice) = 0;
    // Called on the interface thread whenever what decides the notice may have changed.
    virtual void setOnNoticeChange(Notice callback) = 0;
    // The account's devices as last read from the service, kept across launches; none
    // before the first read and after signing out. `onDevices` tells of each change.
    virtual const std::optional<std::vector<AccountDevice>>& devices() const = 0;

    // ---- What the backup screens and the share form read and call.

    // Observed state.
    virtual const std::optional<SyncStop>& stop() const = 0;
    virtual const std::optional<Signup>& signup() const = 0;
    // A pass is between its start and its end.
    virtual bool isSyncing() const = 0;
    // The journal needs a newer program.
    virtual bool needsUpdate() const = 0;
    // A mass deletion held for the user's answer.
    virtual const std::optional<MassDeletion>& massDeletion() const = 0;
    // The account state kept across launches: the e-mail, the last success, the
    // scheduled deletion, the devices and the share links.
    virtual const SavedAccount& saved() const = 0;
    virtual const std::optional<OtherAccount>& otherAccount() const = 0;
    // The last read of the device list failed and none is known.
    virtual bool devicesUnreachable() const = 0;
    // Not observed: a sign-in waits for the answer to the other-account question.
    virtual bool hasPendingSession() const = 0;

    // Signing up and in. A sign-in that finds the book holding another account's data
    // keeps its session pending and sets otherAccount; otherwise the device joins.
    virtual void logIn(const std::string& email, const std::string& password, Done done) = 0;
    virtual void signInWithCode(const std::string& code, Done done) = 0;
    virtual void sendSignupCode(const std::string& email, Done done) = 0;
    // "bad_request" unless a code was sent.
    virtual void verifySignupCode(const std::string& code, Done done) = 0;
    // "bad_request" unless the code named a new account.
    virtual void createPassword(const std::string& password, bool marketingConsent, Done done) = 0;
    // Forgets the sign-up under way.
    virtual void abandonSignup() = 0;
    // The answers to the other-account question: keep the book, start from the
    // account's data (`eraseBook` empties it first, only when a session is pending), or
    // cancel, which also takes this device off that account in the background.
    virtual void keepBookForOtherAccount(Done done) = 0;
    virtual void emptyBookForOtherAccount(std::function<void()> eraseBook, Done done) = 0;
    virtual void dropPendingSession() = 0;

    // The account: its devices, syncing now, the mass-deletion answer and leaving.
    // Reads the devices while on; a failure leaves a known list in place.
    virtual void refreshDevices(Done done) = 0;
    virtual void removeDevice(const AccountDevice& device, Done done) = 0;
    // A pass now: true when sync is still on, a pass ended since and every change
    // counted so far was sent; false at once while off.
    virtual void syncNow(std::function<void(bool allSent)> done) = 0;
    // Sends the held deletion, or puts its records back; nothing while none is held.
    virtual void answerMassDeletion(bool send, std::function<void()> done) = 0;
    // Takes this device off the account (best effort) and signs out with no stop reason,
    // keeping the saved e-mail unless told to forget it.
    virtual void leave(bool forgetEmail, std::function<void()> done) = 0;

    // Sharing: "not_signed_in" while off. A created link joins the saved share memory
    // and a pass follows; a stopped one leaves it.
    virtual void createShare(const std::string& thingId, const std::string& recipient,
                             ShareDone done) = 0;
    virtual void stopSharing(const SharedLink& link, Done done) = 0;

signals:
    void phaseChanged();
    void stopChanged();
    void signupChanged();
    void isSyncingChanged();
    void needsUpdateChanged();
    void massDeletionChanged();
    void savedChanged();
    void otherAccountChanged();
    void devicesUnreachableChanged();
    // The legacy vault was cleared at this start, once the keychain answered.
    void leftTheVaultChanged();
};

} // namespace norvalle
