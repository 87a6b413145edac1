/*
 * Declares the state and rules behind the test service, with one entry point for requests and a
 * set of direct calls for tests. A request enters through handle, is tied to an Account and a
 * Device where it needs a token, and leaves as a ServiceAnswer. Tests use the public methods to
 * prepare accounts, set the clock, read sent codes or change state between requests. Both sides
 * work on the same maps, so a change made by a test shows in the next answer. The state lives in
 * memory and ends with the object.
 */
#pragma once

#include "tests/support/cloud/ServiceLimits.hpp"
#include "tests/support/cloud/TestCloudService.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle::testing {

// The service's data and rules, without the HTTP around them. Not thread-safe: the
// service calls it under its lock.
class TestCloudBackend {
public:
    using Clock = std::chrono::system_clock;
    // Wrong guesses allowed for one sign-up code before signupVerify stops comparing it.
    static constexpr int maxCodeAttempts = 5;

    explicit TestCloudBackend(ServiceLimits limits) : limits_(limits) {}

    ServiceAnswer handle(const ServiceRequest& request);

    // Follows the real clock until setNow is called; from then on the time stands still until
    // setNow moves it again.
    Clock::time_point now() const { return now_.value_or(Clock::now()); }
    void setNow(Clock::time_point now) { now_ = now; }

    void addAccount(const std::string& email, const std::string& password, const std::string& lang);
    // Signs in without a password and returns the bearer token. The device needs string values for
    // id, name and platform, which are not checked here. Throws std::invalid_argument for an
    // unknown account.
    std::string signIn(const std::string& email, const nlohmann::json& device);
    // Throws for an unknown account or device. Later requests with the device's token get 401
    // device_removed until the device is registered again.
    void removeDevice(const std::string& email, const std::string& deviceId);
    // The code is returned and also put in the mailbox; link accepts it once, within
    // codeTtlMinutes.
    std::string issueSigninCode(const std::string& email);
    // Codes sent to the address, oldest first; empty when there are none, even for an unknown
    // address.
    std::vector<std::string> mailbox(const std::string& email) const;

    void newEpoch(const std::string& email);
    // Starts the journal over for the account of the request's bearer token, if any.
    void newEpochForCaller(const ServiceRequest& request);
    void voidBatch(const std::string& email, std::int64_t seq);
    void trimThrough(const std::string& email, std::int64_t seq);
    // Like head below, throws std::invalid_argument when the account does not exist.
    std::int64_t epoch(const std::string& email) const { return existing(email).epoch; }
    std::int64_t head(const std::string& email) const { return existing(email).head; }

    void addCompletion(const std::string& email, const nlohmann::json& completion);
    std::optional<std::string> card(const std::string& email, const std::string& thingId) const;
    const std::vector<std::string>& presenceReports() const { return presence_; }

private:
    // Stays in its account after removal, because tokens refer to it by id. The time of creation
    // is a UTC text made by stamp.
    struct Device {
        std::string id, name, platform, createdAt;
        std::optional<std::string> region, lastSyncAt;
        bool removed = false;
    };
    struct StoredFile {
        std::string bytes, etag, deviceId, updatedAt, day;
    };
    struct Batch {
        std::int64_t seq;
        std::string deviceId, bytes, day;
    };
    struct Snapshot {
        std::int64_t seq, epoch;
        std::string bytes, day;
    };
    struct Share {
        std::string id, thingId, recipient, url, createdAt;
    };
    struct News {
        std::int64_t position;
        nlohmann::json completion;
    };
    // The email keeps the spelling it was added with, while the key in accounts_ is lower-cased.
    // The salt and passwordHash belong together and are replaced together by setPassword.
    struct Account {
        std::string email, salt, passwordHash, lang;
        // The UTC time announced by deleteAccount; while it is empty, answers leave the field out.
        std::optional<std::string> deletionScheduledAt;
        bool marketingConsent = false;
        std::map<std::string, Device> devices;
        std::map<std::string, StoredFile> files;
        std::map<std::string, std::map<std::string, std::string>> versions; // device, day
        std::int64_t epoch = 1, head = 0, trimmedThrough = 0, fileTags = 0;
        std::vector<Batch> batches;
        std::set<std::int64_t> voided;
        std::vector<Snapshot> snapshots; // of the current epoch, oldest first
        std::vector<Share> shares;
        std::map<std::string, nlohmann::json> cards;
        std::vector<News> news;
        std::int64_t newsPosition = 0;
    };
    // Points into accounts_ and is meant for a single request. Map entries keep their address when
    // others are added, so the pointers hold until the account or device itself is erased.
    struct Caller {
        Account* account;
        Device* device;
    };
    // A sign-up code waiting for signupVerify. It is refused from the expires moment on, and
    // attempts counts wrong guesses only.
    struct PendingCode {
        std::string code;
        Clock::time_point expires;
        int attempts = 0;
    };

    // Accounts.
    ServiceAnswer login(const ServiceRequest& request);
    ServiceAnswer link(const ServiceRequest& request);
    ServiceAnswer signupCode(const ServiceRequest& request);
    ServiceAnswer signupVerify(const ServiceRequest& request);
    ServiceAnswer signupPassword(const ServiceRequest& request);
    ServiceAnswer account(const Caller& caller);
    ServiceAnswer deleteAccount(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer devices(const Caller& caller);
    ServiceAnswer removeDevice(const Caller& caller, const std::string& deviceId);
    ServiceAnswer presence(const ServiceRequest& request);
    // Files and versions.
    ServiceAnswer listFiles(const Caller& caller);
    ServiceAnswer readFile(const Caller& caller, const std::string& name);
    ServiceAnswer writeFile(const ServiceRequest& request, const Caller& caller,
                            const std::string& name);
    ServiceAnswer deleteFile(const ServiceRequest& request, const Caller& caller,
                             const std::string& name);
    ServiceAnswer versions(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer readVersion(const Caller& caller, const std::string& device,
                              const std::string& file);
    // Journal.
    ServiceAnswer listJournal(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer appendJournal(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer readSnapshot(const Caller& caller);
    ServiceAnswer writeSnapshot(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer journalDay(const Caller& caller, const std::string& day);
    // Shares.
    ServiceAnswer listShares(const Caller& caller);
    ServiceAnswer createShare(const ServiceRequest& request, const Caller& caller);
    ServiceAnswer deleteShare(const ServiceRequest& request, const Caller& caller,
                              const std::string& id);
    ServiceAnswer putCard(const ServiceRequest& request, const Caller& caller,
                          const std::string& thingId);
    ServiceAnswer shareNews(const ServiceRequest& request, const Caller& caller);

    ServiceAnswer authorized(const ServiceRequest& request);
    // Returns nullopt when the token is missing, unknown or belongs to a removed device, and then
    // puts the answer to send in refusal.
    std::optional<Caller> caller(const ServiceRequest& request, ServiceAnswer& refusal);
    // Ignores letter case and throws when there is no such account; login searches accounts_
    // itself so that it can answer with an error instead.
    Account& existing(const std::string& email);
    const Account& existing(const std::string& email) const;
    // Adds or updates the device and returns a new token for it; the registration must have been
    // validated.
    std::string registerDevice(Account& account, const nlohmann::json& device);
    nlohmann::json session(Account& account, const std::string& token, const std::string& deviceId);
    bool passwordMatches(const Account& account, const std::string& password) const;
    void setPassword(Account& account, const std::string& password);
    bool passwordAllowed(const std::string& password) const;
    std::string stamp() const;
    std::string day() const;

    ServiceLimits limits_;
    // Empty means the real clock is used.
    std::optional<Clock::time_point> now_;
    std::map<std::string, Account> accounts_;                           // by lower-cased e-mail
    // The e-mail is the lower-cased key of accounts_ and the device is its id, so a token leads to
    // both in two lookups.
    std::map<std::string, std::pair<std::string, std::string>> tokens_; // e-mail, device
    std::map<std::string, PendingCode> signupCodes_;                    // by e-mail
    // An entry proves that the address was verified; signupPassword uses it up when it creates the
    // account.
    std::map<std::string, std::string> signupTokens_;                   // token -> e-mail
    std::map<std::string, std::string> signupLangs_;                    // e-mail -> language
    // By code, with the lower-cased e-mail and the time from which the code is refused.
    std::map<std::string, std::pair<std::string, Clock::time_point>> signinCodes_;
    // By lower-cased e-mail; sign-in and sign-up codes share one list.
    std::map<std::string, std::vector<std::string>> mailbox_;
    std::vector<std::string> presence_;
};

// Small helpers shared by the service's files.
namespace service {
ServiceAnswer json(int status, const nlohmann::json& body);
ServiceAnswer error(int status, const std::string& code);
ServiceAnswer noContent();
ServiceAnswer bytes(std::string body);
std::optional<nlohmann::json> jsonObject(const std::string& body);
bool isText(const nlohmann::json& object, const char* key);
std::optional<std::int64_t> integer(const std::optional<std::string>& text);
std::string randomHex(size_t bytes);
std::string lowercased(std::string text);
bool isDay(const std::string& text);
} // namespace service

} // namespace norvalle::testing
