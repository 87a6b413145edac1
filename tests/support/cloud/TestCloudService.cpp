/*
 * Runs an HTTPS server on a background thread and answers its requests from an in-memory backend,
 * with faults injected on the way. One handler turns the request into a ServiceRequest, records
 * it, looks for a matching fault, lets the backend answer unless the fault refuses, and converts
 * the ServiceAnswer into the HTTP response. Tests steer the same state through the public methods,
 * so both sides share the backend, the fault list and the request log under one mutex. The
 * destructor wakes stalled requests before it stops the server and joins the thread.
 */
#include "tests/support/cloud/TestCloudService.hpp"

#include "app/network/CurlTransport.hpp"
#include "core/cloud/URLQuery.hpp"
#include "tests/support/cloud/TestCertificate.hpp"
#include "tests/support/cloud/TestCloudBackend.hpp"

#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace norvalle::testing {

namespace {

constexpr std::string_view apiRoot = "/api/v1/";

// The decoded query items of a request target; a malformed query counts as none, so
// the endpoints that need an item refuse the request.
std::vector<std::pair<std::string, std::string>> queryItems(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> items;
    const size_t mark = target.find('?');
    if (mark == std::string::npos) {
        return items;
    }
    for (URLQueryItem& item : parseURLQuery(std::string_view(target).substr(mark + 1))
                                  .value_or(std::vector<URLQueryItem>{})) {
        // An item without a value is kept with an empty one, so queryValue can still tell it from
        // an absent item.
        items.emplace_back(std::move(item.name), item.value.value_or(""));
    }
    return items;
}

bool matches(const ServiceFault& fault, const ServiceRequest& request) {
    if (fault.times == 0 || (!fault.method.empty() && fault.method != request.method)) {
        return false;
    }
    if (!fault.path.empty() && fault.path.back() == '*') {
        return request.path.rfind(fault.path.substr(0, fault.path.size() - 1), 0) == 0;
    }
    return fault.path == request.path;
}

// The names come from fixed English tables, whereas strftime would follow the locale. tm_wday and
// tm_mon count from 0 and tm_year from 1900, so a tm_year of 124 prints as 2024.
std::string httpDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday],
                  parts.tm_mday, months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return buffer;
}

} // namespace

std::optional<std::string> ServiceRequest::queryValue(std::string_view name) const {
    for (const auto& [key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Drops every field that sameHeaderName counts as equal before adding, so a repeated call replaces
// the value instead of sending the header twice.
void ServiceAnswer::setHeader(const std::string& name, const std::string& value) {
    removeHeader(name);
    headers.emplace_back(name, value);
}

void ServiceAnswer::removeHeader(std::string_view name) {
    std::erase_if(headers, [&](const auto& header) { return sameHeaderName(header.first, name); });
}

struct TestCloudService::Impl {
    TestCertificate certificate;
    // Built from the certificate and key above, so certificate has to stay declared before it:
    // members are initialised in declaration order.
    httplib::SSLServer server{certificate.certificate(), certificate.key()};
    std::filesystem::path folder;
    std::string caFile;
    int port = 0;
    std::thread thread;

    // Guards stopping, backend, faults and requests, which server threads and the test thread both
    // use; folder, caFile and port are set before the server thread starts and not changed
    // afterwards.
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    TestCloudBackend backend{ServiceLimits::described()};
    std::vector<ServiceFault> faults;
    std::vector<ServiceRequest> requests;

    ServiceRequest describe(const httplib::Request& request) const {
        ServiceRequest described;
        described.method = request.method;
        // min keeps substr from throwing on a path shorter than the root: "/api/v1/files" becomes
        // "files", and "/x" becomes empty. Paths outside the root are cut too, but answer()
        // refuses them before any fault is looked up.
        described.path = request.path.substr(std::min(request.path.size(), apiRoot.size()));
        described.target = request.target;
        described.query = queryItems(request.target);
        for (const auto& [name, value] : request.headers) {
            if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                name != "LOCAL_PORT") {
                described.headers.emplace_back(name, value);
            }
        }
        described.body = request.body;
        return described;
    }

    // Call with the mutex held. The first match in the order of addFault wins, and one request
    // uses up one fault at most. The caller gets a copy, which stays valid if clearFaults empties
    // the list during a stall.
    std::optional<ServiceFault> takeFault(const ServiceRequest& request) {
        for (ServiceFault& fault : faults) {
            if (matches(fault, request)) {
                if (fault.times > 0) {
                    --fault.times;
                }
                return fault;
            }
        }
        return std::nullopt;
    }

    ServiceAnswer answer(const httplib::Request& raw) {
        const ServiceRequest request = describe(raw);
        std::unique_lock lock(mutex);
        // Recorded before the checks below, so requests() also shows calls that are refused,
        // stalled or outside the API root.
        requests.push_back(request);
        if (raw.path.rfind(apiRoot, 0) != 0) {
            return service::error(404, "not_found");
        }
        const auto fault = takeFault(request);
        if (fault && fault->stall.count() > 0) {
            // wait_for gives up the mutex while it waits, so other requests and the test helpers
            // go on during a stall. Once the destructor sets stopping, the request goes on as if
            // the time had passed.
            stopped.wait_for(lock, fault->stall, [this] { return stopping; });
        }
        // A fault with a status returns before the backend sees the request, so its newEpochFirst
        // and tamper have no effect.
        if (fault && fault->status) {
            ServiceAnswer refusal = fault->code.empty()
                                        ? ServiceAnswer{*fault->status, {}, {}}
                                        : service::error(*fault->status, fault->code);
            if (fault->retryAfter) {
                refusal.setHeader("Retry-After", *fault->retryAfter);
            }
            return refusal;
        }
        if (fault && fault->newEpochFirst) {
            backend.newEpochForCaller(request);
        }
        ServiceAnswer result = backend.handle(request);
        // Runs with the mutex held, so a tamper function must not call the helpers of
        // TestCloudService, which would lock the same mutex again.
        if (fault && fault->tamper) {
            fault->tamper(result);
        }
        return result;
    }
};

TestCloudService::TestCloudService() : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.folder =
        std::filesystem::temp_directory_path() / ("norvalle-cloud-" + service::randomHex(6));
    std::filesystem::create_directories(impl.folder);
    impl.caFile = (impl.folder / "ca.pem").string();
    std::ofstream(impl.caFile) << impl.certificate.pem();

    impl.server.set_keep_alive_max_count(1);
    // Route handlers run once the body has been read, whatever the path.
    const auto handler = [&impl](const httplib::Request& request, httplib::Response& response) {
        ServiceAnswer answer = impl.answer(request);
        response.status = answer.status;
        // answer() has released the mutex by now, so it can be taken again to read the clock. A
        // Date already in the answer, such as one set by a tamper function, is left as it is.
        if (!headerValue(answer.headers, "Date")) {
            std::lock_guard lock(impl.mutex);
            answer.headers.emplace_back("Date", httpDate(impl.backend.now()));
        }
        std::string contentType;
        for (const auto& [name, value] : answer.headers) {
            // Content-Type goes through set_content, which writes that header itself; passing it
            // to set_header too could send it twice.
            if (sameHeaderName(name, "Content-Type")) {
                contentType = value;
            } else {
                response.set_header(name, value);
            }
        }
        if (!answer.body.empty() || !contentType.empty()) {
            response.set_content(answer.body, contentType.c_str());
        }
    };
    impl.server.Get(".*", handler);
    impl.server.Post(".*", handler);
    impl.server.Put(".*", handler);
    impl.server.Delete(".*", handler);
    // The system picks the port, and it is known before the thread starts, so baseURL() holds the
    // right one as soon as the constructor returns.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        throw std::runtime_error("TestCloudService: could not bind 127.0.0.1");
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
}

TestCloudService::~TestCloudService() {
    {
        // Set under the mutex so that a stalling request cannot miss the wake-up between testing
        // stopping and going to sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    // stop() makes listen_after_bind return, which the join waits for. The folder goes last, and
    // the error code keeps a failed removal from throwing out of the destructor.
    impl_->server.stop();
    impl_->thread.join();
    std::error_code ignored;
    std::filesystem::remove_all(impl_->folder, ignored);
}

std::string TestCloudService::baseURL() const {
    return "https://127.0.0.1:" + std::to_string(impl_->port) +
           std::string(apiRoot.substr(0, apiRoot.size() - 1));
}

const std::string& TestCloudService::caFile() const {
    return impl_->caFile;
}

std::shared_ptr<HttpTransport> TestCloudService::transport(std::chrono::seconds idle) const {
    return std::make_shared<CurlTransport>(CurlTransport::Options{impl_->caFile, idle});
}

CloudClient TestCloudService::client(std::optional<std::string> token,
                                     std::optional<std::string> region) const {
    return CloudClient(baseURL(), std::move(token), std::move(region), transport());
}

void TestCloudService::addAccount(const std::string& email, const std::string& password,
                                  const std::string& lang) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.addAccount(email, password, lang);
}

std::string TestCloudService::signIn(const std::string& email, const std::string& deviceId,
                                     const std::string& deviceName) {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.signIn(email,
                                 {{"id", deviceId}, {"name", deviceName}, {"platform", "mac"}});
}

void TestCloudService::removeDevice(const std::string& email, const std::string& deviceId) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.removeDevice(email, deviceId);
}

std::string TestCloudService::issueSigninCode(const std::string& email) {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.issueSigninCode(email);
}

std::vector<std::string> TestCloudService::mailbox(const std::string& email) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.mailbox(email);
}

void TestCloudService::newEpoch(const std::string& email) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.newEpoch(email);
}

void TestCloudService::voidBatch(const std::string& email, std::int64_t seq) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.voidBatch(email, seq);
}

void TestCloudService::trimThrough(const std::string& email, std::int64_t seq) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.trimThrough(email, seq);
}

std::int64_t TestCloudService::epoch(const std::string& email) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.epoch(email);
}

std::int64_t TestCloudService::head(const std::string& email) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.head(email);
}

void TestCloudService::addCompletion(const std::string& email, const std::string& completionJSON) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.addCompletion(email, nlohmann::json::parse(completionJSON));
}

std::optional<std::string> TestCloudService::card(const std::string& email,
                                                  const std::string& thingId) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.card(email, thingId);
}

std::vector<std::string> TestCloudService::presenceReports() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->backend.presenceReports();
}

void TestCloudService::addFault(ServiceFault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back(std::move(fault));
}

void TestCloudService::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// Returns a copy, so the test can walk through it while server threads go on recording.
std::vector<ServiceRequest> TestCloudService::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

void TestCloudService::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

void TestCloudService::setNow(std::chrono::system_clock::time_point now) {
    std::lock_guard lock(impl_->mutex);
    impl_->backend.setNow(now);
}

} // namespace norvalle::testing
