#pragma once

#include "core/base/CoreError.hpp"
#include "core/calendar/CalendarDate.hpp"
#include "core/cloud/AccountRecords.hpp"
#include "core/cloud/CloudError.hpp"
#include "core/cloud/CloudURL.hpp"
#include "core/cloud/FileRecords.hpp"
#include "core/cloud/HttpTransport.hpp"
#include "core/cloud/JournalRecords.hpp"
#include "core/cloud/ShareCard.hpp"
#include "core/cloud/ShareRecords.hpp"
#include "core/json/JSONCodec.hpp"
#include "core/json/JSONValue.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvalle {

// One call of the service, as the endpoint operations describe it.
struct CloudRequest {
    std::string method;
    std::string path; // relative, "/" separates segments
    QueryItems query;
    std::optional<JSONValue> body;   // sent as JSON; wins over data
    std::optional<std::string> data; // sent unchanged
    HttpHeaders headers;             // a later entry replaces an earlier one of the same name
    bool authorized = true;
    std::set<std::int64_t> accepted;
};

// Where the service is and on whose behalf the client speaks. A plain value: copies
// share the transport and nothing else. It never retries, never waits on Retry-After
// and never interprets a service code; every failure is a CloudError.
class CloudClient {
public:
    CloudClient(std::string baseURL, std::optional<std::string> token,
                std::optional<std::string> region, std::shared_ptr<HttpTransport> session);

    const std::string& baseURL() const { return baseURL_; }
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> token) { token_ = std::move(token); }
    const std::optional<std::string>& region() const { return region_; }
    void setRegion(std::optional<std::string> region) { region_ = std::move(region); }

    // Sends the request; an answer whose status is accepted comes back whole, every
    // other outcome is a CloudError.
    HttpResponse send(const CloudRequest& request) const;

    // Account, sign-up, sign-in, devices and presence.
    Session login(const std::string& email, const std::string& password,
                  const DeviceRegistration& device) const;
    Session link(const std::string& code, const DeviceRegistration& device) const;
    void requestSignupCode(const std::string& email, const std::string& language) const;
    SignupVerification verifySignup(const std::string& email, const std::string& code) const;
    Session setPassword(const std::string& signup, const std::string& password,
                        const DeviceRegistration& device, bool marketingConsent) const;
    Account account() const;
    AccountDeletion deleteAccount(const std::string& password) const;
    std::vector<AccountDevice> devices() const;
    void removeDevice(const std::string& id) const;
    void reportPresence(const PresenceReport& report) const;

    // Files and daily versions.
    FileListing listFiles() const;
    // The file's bytes and its entity tag (empty when the answer carried none).
    std::pair<std::string, std::string> readFile(const std::string& name) const;
    FileEntry writeFile(const std::string& name, const std::string& data,
                        const std::optional<std::string>& ifMatch) const;
    void deleteFile(const std::string& name, const std::string& ifMatch) const;
    std::vector<VersionEntry> versions(const CalendarDate& date) const;
    std::string readVersion(const std::string& deviceId, const std::string& file) const;

    // The journal.
    JournalListing journal(std::int64_t after) const;
    std::int64_t appendJournal(const std::string& batch) const;
    std::optional<JournalSnapshot> readSnapshot() const;
    void writeSnapshot(std::int64_t seq, std::int64_t epoch, const std::set<std::int64_t>& skipped,
                       const std::string& snapshot) const;
    JournalDay journalDay(const CalendarDate& day) const;

    // Shares.
    std::vector<SharedLink> shares() const;
    SharedLink createShare(const std::string& thingId, const std::string& recipient) const;
    void deleteShare(const std::string& id, std::int64_t after) const;
    // Stores the card under its own thing identifier.
    CardReceipt putShareCard(const ShareCard& card) const;
    ShareNews shareNews(std::int64_t after) const;

private:
    HttpHeaders regionHeader() const;

    std::string baseURL_;
    std::optional<std::string> token_;
    std::optional<std::string> region_;
    std::shared_ptr<HttpTransport> session_;
};

// The "Date" header of an answer as a point in time, when it has the HTTP date form.
std::optional<std::chrono::system_clock::time_point> serverDate(const HttpResponse& response);

// Reads the body of an accepted answer with `read` (the parsed JSON value in, T out). This is
// the one place where answers are decoded: an answer that does not read (not JSON, a
// member missing or of another type, a date or duration that does not exist) is the
// CloudError "unexpected" with status 200.
template <class Read>
auto decodedAnswer(const HttpResponse& response, Read&& read)
    -> decltype(read(std::declval<JSONValue>())) {
    try {
        return read(JSONValue::parse(response.body));
    } catch (const JSONDecodingError&) {
        throw CloudError::unreadable();
    } catch (const CoreError&) {
        throw CloudError::unreadable();
    }
}

// The body of an accepted answer read as T, as decodedAnswer reads.
template <class T> T readAnswer(const HttpResponse& response) {
    return decodedAnswer(response, [](JSONValue&& json) { return std::move(json).decoded<T>(); });
}

// The required member `key` of an accepted answer's object, as decodedAnswer reads.
template <class T> T readAnswerMember(const HttpResponse& response, std::string_view key) {
    return decodedAnswer(response,
                         [key](JSONValue&& json) { return requiredMember<T>(json, key); });
}

} // namespace norvalle
