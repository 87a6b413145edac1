#pragma once

#include "core/cloud/CloudClient.hpp"
#include "core/cloud/HttpTransport.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle::testing {

// One request as it reached the test service.
struct ServiceRequest {
    std::string method;
    std::string path;   // below the API root, without a leading slash, percent-decoded
    std::string target; // the request target as sent: path and raw query
    std::vector<std::pair<std::string, std::string>> query; // decoded, in the order sent
    HttpHeaders headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const {
        return headerValue(headers, name);
    }
    std::optional<std::string> queryValue(std::string_view name) const;
};

// One answer of the test service, before it goes out.
struct ServiceAnswer {
    int status = 200;
    HttpHeaders headers;
    std::string body;

    void setHeader(const std::string& name, const std::string& value);
    void removeHeader(std::string_view name);
};

// A deliberate fault for the requests that match its method and path.
struct ServiceFault {
    std::string method{};               // empty: any method
    std::string path{};                 // exact, or a prefix when it ends in "*"
    int times = 1;                      // how many matching requests it hits; negative: all of them
    std::chrono::milliseconds stall{0}; // wait before answering (cut short by stop)
    bool newEpochFirst = false;         // start the journal over before the request
    // When status is set, the service answers with an error body of `code` (none when
    // the code is empty) and the Retry-After header when given, and does nothing else.
    std::optional<int> status{};
    std::string code{};
    std::optional<std::string> retryAfter{};
    // Otherwise the service handles the request and this changes its answer.
    std::function<void(ServiceAnswer&)> tamper{};
};

// An HTTPS service on 127.0.0.1 that speaks the cloud API, with a certificate made for
// the run. Accounts, devices, files, versions, the journal, shares and presence live in
// memory. Thread-safe; every helper below works on the account named by its e-mail.
class TestCloudService {
public:
    TestCloudService();
    ~TestCloudService();
    TestCloudService(const TestCloudService&) = delete;
    TestCloudService& operator=(const TestCloudService&) = delete;

    // The API root, "https://127.0.0.1:<port>/api/v1".
    std::string baseURL() const;
    // The PEM file of the run's certificate, to trust it.
    const std::string& caFile() const;
    // A libcurl transport that trusts the service, with a short idle time-out.
    std::shared_ptr<HttpTransport>
    transport(std::chrono::seconds idle = std::chrono::seconds(5)) const;
    CloudClient client(std::optional<std::string> token = std::nullopt,
                       std::optional<std::string> region = std::nullopt) const;

    // Accounts and devices.
    void addAccount(const std::string& email, const std::string& password,
                    const std::string& lang = "fr");
    // Registers the device with the account and returns a fresh bearer token for it.
    std::string signIn(const std::string& email, const std::string& deviceId,
                       const std::string& deviceName = "Test device");
    void removeDevice(const std::string& email, const std::string& deviceId);
    // Mails a sign-in code for the account and returns it.
    std::string issueSigninCode(const std::string& email);
    // The codes mailed to an address, oldest first.
    std::vector<std::string> mailbox(const std::string& email) const;

    // The journal.
    void newEpoch(const std::string& email);
    void voidBatch(const std::string& email, std::int64_t seq);
    void trimThrough(const std::string& email, std::int64_t seq);
    std::int64_t epoch(const std::string& email) const;
    std::int64_t head(const std::string& email) const;

    // Shares: a completion reported by a recipient (its JSON text), added to the news.
    void addCompletion(const std::string& email, const std::string& completionJSON);
    std::optional<std::string> card(const std::string& email, const std::string& thingId) const;

    // Presence reports received, as JSON texts.
    std::vector<std::string> presenceReports() const;

    void addFault(ServiceFault fault);
    // The service is well again: faults not yet used up are dropped (a stalled request
    // keeps stalling).
    void clearFaults();
    std::vector<ServiceRequest> requests() const;
    void clearRequests();

    // The service's clock (the "Date" header and every time it records); the real
    // clock until set.
    void setNow(std::chrono::system_clock::time_point now);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace norvalle::testing
