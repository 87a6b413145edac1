// The driver's creation, its saved account state and token, and the small operations
// that every other part shares.
#include "app/sync/CloudSync.hpp"

#include "core/base/Diagnostics.hpp"
#include "core/cloud/BookOwner.hpp"
#include "core/records/DeviceRegion.hpp"
#include "core/records/TimeStampText.hpp"

#include <ctime>

namespace norvalle {
namespace {

// The device's civil day of a wall moment, in the system's time zone.
CalendarDate localDay(WallMoment moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 give January 2025.
    return CalendarDate::unchecked(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// Changes the ASCII letters alone, whatever the locale; the bytes of a longer UTF-8 sequence stay
// as they are.
std::string lowercased(std::string text) {
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

CloudSync::CloudSync(StateStore& store, CloudSyncServices services, QObject* parent)
    : SyncDriver(parent), store_(store), services_(std::move(services)) {
    // A default that setCurrentDay() may replace; it asks the clock at each call, so the day moves
    // on while the program runs.
    currentDay_ = [this] { return localDay(services_.clock.wallNow()); };
    // The handlers read onNoticeChange_ when the signal comes, so a callback set after
    // construction is the one called.
    for (auto decides : {&SyncDriver::phaseChanged, &SyncDriver::savedChanged,
                         &SyncDriver::massDeletionChanged, &SyncDriver::needsUpdateChanged})
        connect(this, decides, this, [this] { onNoticeChange_(); });
    connect(this, &CloudSync::stallCheckChanged, this, [this] { onNoticeChange_(); });
    restoreSaved();
    setStop(saved_.stop);
    // token_ is still empty here, so the phase is off whatever was restored; takeKeychain()
    // computes it again once the token is known.
    updatePhase();
    armStallTimer();
    readKeychain();
}

// The keyring may take long to answer, or never: the window does not wait for it.
void CloudSync::readKeychain() {
    std::stop_source stop;
    workers_.run(
        stop,
        [&keychain = services_.keychain, tokenAccount = tokenAccount(),
         codeAccount = codeAccount()](std::stop_token stop) {
            KeychainAnswer answer{keychain.lookUpKeychainItem(tokenAccount, stop), {}};
            // A keychain that left the first lookup unanswered is not asked a second time.
            if (answer.token.answered)
                answer.code = keychain.lookUpKeychainItem(codeAccount, stop);
            return answer;
        },
        [this](WorkOutcome<KeychainAnswer> outcome) {
            takeKeychain(outcome.value.value_or(KeychainAnswer{}));
        });
}

void CloudSync::takeKeychain(const KeychainAnswer& answer) {
    keychainAnswered_ = true;
    if (!answer.token.answered || !answer.code.answered) {
        // Nothing is taken for a sign-out: the token stays where it is for the next run.
        Diagnostics::report("CloudSync",
                            "the keychain did not answer; sync stays off for this run");
        return;
    }
    // A sign-in finished meanwhile holds the newer token.
    if (!token_) {
        token_ = answer.token.text;
    }
    // Either trace of the vault is enough, a stored code or a saved vaultId. Both are removed, so
    // a later run that finds neither does not raise leftTheVault_ again.
    if (answer.code.text || saved_.vaultId) {
        services_.keychain.deleteKeychainItem(codeAccount());
        changeSaved([](SavedAccount& saved) { saved.vaultId.reset(); });
        leftTheVault_ = true;
        emit leftTheVaultChanged();
    }
    // This must come before updatePhase(): halt() drops the token just taken, so the phase stays
    // off and neither the launch pass nor the account read below starts.
    if (store_.replacedDeviceId && token_) {
        halt(SyncStop::newDevice);
    }
    updatePhase();
    if (started_ && phase_ == SyncPhase::on) {
        kick(SyncReason::launch);
        refreshAccount({});
    }
}

CloudSync::~CloudSync() {
    passStop_.request_stop();
    quitStop_.request_stop();
}

// Absent data, or data that cannot be decoded, leaves saved_ at its defaults, and nothing is
// written back here.
void CloudSync::restoreSaved() {
    const auto data = services_.defaults.string("cloud." + services_.serverName);
    if (!data) {
        return;
    }
    if (auto decoded = SavedAccount::decoded(*data)) {
        saved_ = std::move(*decoded);
        emit savedChanged();
    }
}

void CloudSync::save() {
    // The notice is worked out from the token and not from phase_, because halt() and signOut()
    // drop the token and save before they call updatePhase(). With phase_ the dismissal would be
    // judged against a state that has already ended.
    const auto current =
        SyncNotice::notice(noticeState(token_.has_value()), services_.clock.wallNow(),
                           services_.timing.stalledAfterSeconds);
    saved_.dismissedNotice = SyncNotice::keptDismissal(saved_.dismissedNotice, current);
    emit savedChanged();
    services_.defaults.setString("cloud." + services_.serverName, saved_.encoded());
}

// Ends sync for a reason while keeping the rest of saved_, such as the e-mail and the device list;
// signOut() empties those. Requests under accountStop_ are not stopped here, so their handlers
// compare the token they were asked under before they store an answer.
void CloudSync::halt(SyncStop stop) {
    token_.reset();
    // The basis ties the model to the account copy at the end of a pass; without it a later pass
    // cannot start from only the lines written since.
    lineBasis_.reset();
    services_.keychain.deleteKeychainItem(tokenAccount());
    changeTimer_.cancel();
    retryTimer_.cancel();
    // A pass under way gives up at once, its request included.
    passStop_.request_stop();
    setStop(stop);
    changeSaved([stop](SavedAccount& saved) { saved.stop = stop; });
    // Off, the device counts on no other device of the account: told so, the model
    // plans the reminders here again.
    updatePhase();
    onDevices_();
}

// The caller says whether the device counts as signed in: save() goes by the token, notice() by
// the phase. The other parts are read from the members as they stand, so a change must be stored
// before the notice is asked for.
SyncNotice::State CloudSync::noticeState(bool signedIn) const {
    SyncNotice::State state;
    state.signedIn = signedIn;
    if (saved_.stop) {
        state.stop = std::string(rawValue(*saved_.stop));
    }
    state.needsUpdate = needsUpdate_;
    state.failingSince = saved_.failingSince;
    state.massDeletion = massDeletion_.has_value();
    return state;
}

std::optional<SyncNotice::Notice> CloudSync::notice() const {
    return SyncNotice::notice(noticeState(phase_ == SyncPhase::on), services_.clock.wallNow(),
                              services_.timing.stalledAfterSeconds);
}

// A notice that was closed is still returned by notice(); only this one leaves it out.
std::optional<SyncNotice::Notice> CloudSync::shownNotice() const {
    auto current = notice();
    if (!SyncNotice::isShown(current, saved_.dismissedNotice))
        return std::nullopt;
    return current;
}

void CloudSync::dismiss(const SyncNotice::Notice& notice) {
    // Only the id is kept, and save() then passes it through keptDismissal() with the current
    // notice before it is written.
    saved_.dismissedNotice = notice.id();
    emit savedChanged();
    save();
}

// Lower case makes two spellings of one address name the same owner. Without a saved e-mail the
// result is the server name and a bare slash.
std::string CloudSync::ownerName() const {
    return services_.serverName + "/" + lowercased(saved_.email.value_or(""));
}

std::string CloudSync::timeStamp() const {
    return timeStampText(services_.clock.wallNow(), store_.clockOffset);
}

std::optional<std::string> CloudSync::region() const {
    return DeviceRegion::normalize(services_.region);
}

DeviceRegistration CloudSync::deviceRegistration() const {
    std::string name = services_.deviceName;
    // The first 64 characters, not cutting a UTF-8 sequence.
    std::size_t characters = 0;
    for (std::size_t index = 0; index < name.size(); ++index) {
        // Bytes of the form 10xxxxxx continue a character, so only the others are counted. The cut
        // falls on the first byte of the 65th character: 65 characters of two bytes each are cut
        // at index 128, leaving 64 whole ones.
        if ((static_cast<unsigned char>(name[index]) & 0xC0) != 0x80 && ++characters > 64) {
            name.resize(index);
            break;
        }
    }
    return DeviceRegistration{store_.deviceId, name, "linux", region()};
}

CloudClient CloudSync::clientFor(std::optional<std::string> token,
                                 std::optional<std::string> region, std::stop_token stop) const {
    return clientOver(services_.transport, std::move(token), std::move(region), std::move(stop));
}

// The transport is shared among clients, while the wrapper around it belongs to this client alone,
// so a stop request reaches this client's requests and not those of the others.
CloudClient CloudSync::clientOver(std::shared_ptr<StoppableTransport> transport,
                                  std::optional<std::string> token,
                                  std::optional<std::string> region, std::stop_token stop) const {
    return CloudClient(services_.baseURL, std::move(token), std::move(region),
                       std::make_shared<StopBoundTransport>(std::move(transport), std::move(stop)));
}

CloudClient CloudSync::makeClient(std::stop_token stop) const {
    // The client gets its own copy of the token, so one made before a sign-out still carries the
    // old session's.
    return clientFor(token_, region(), std::move(stop));
}

CloudClient CloudSync::signInClient(std::stop_token stop) const {
    return clientOver(services_.accountTransport, std::nullopt, std::nullopt, std::move(stop));
}

} // namespace norvalle
