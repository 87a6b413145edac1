/*
 * Runs an HTTP or HTTPS server on its own thread and answers GET and POST requests on every path.
 * The handler records the request, wakes whoever waits for it, then takes the next scripted answer
 * or the fallback. One mutex guards the script, the fallback and the recorded requests between the
 * test's thread and the server's. The destructor releases stalled answers before it stops the
 * server and joins the thread.
 */
#include "tests/support/assistant/ChatEndpoint.hpp"

#include "tests/support/cloud/TestCertificate.hpp"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <random>
#include <thread>

namespace norvalle::testing {

struct ChatEndpoint::Impl {
    Security security;
    TestCertificate certificate;
    std::unique_ptr<httplib::Server> server;
    std::filesystem::path folder;
    std::string caFile;
    int port = 0;
    std::thread thread;

    mutable std::mutex mutex;
    // Serves two kinds of waiter, tests waiting for requests and stalled answers waiting for the
    // stop, hence notify_all and a predicate at each wait.
    mutable std::condition_variable changed;
    bool stopping = false;
    std::deque<Answer> script;
    Answer fallback{500, R"({"error":"no answer scripted"})"};
    std::vector<Request> requests;

    Answer answer(const httplib::Request& request) {
        std::unique_lock lock(mutex);
        // Recorded before any stall, so waitForRequests() can return while the answer is still
        // held back.
        requests.push_back({request.method, request.path, request.body});
        changed.notify_all();
        Answer next = fallback;
        if (!script.empty()) {
            next = std::move(script.front());
            script.pop_front();
        }
        if (next.stall.count() > 0) {
            // The wait lets go of the mutex, so other requests and the test's calls go on during a
            // stall. A notification for a new request does not end it, as the predicate looks only
            // at `stopping`.
            changed.wait_for(lock, next.stall, [this] { return stopping; });
        }
        return next;
    }
};

ChatEndpoint::ChatEndpoint(Security security) : impl_(std::make_unique<Impl>()) {
    // The handler and the thread keep this reference; it stays good because Impl lives on the heap
    // until the destructor has joined the thread.
    Impl& impl = *impl_;
    impl.security = security;
    if (security == Security::https) {
        impl.server = std::make_unique<httplib::SSLServer>(impl.certificate.certificate(),
                                                           impl.certificate.key());
        // The random number keeps test programs running side by side out of each other's folder.
        impl.folder = std::filesystem::temp_directory_path() /
                      ("norvalle-chat-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(impl.folder);
        impl.caFile = (impl.folder / "ca.pem").string();
        std::ofstream(impl.caFile) << impl.certificate.pem();
    } else {
        impl.server = std::make_unique<httplib::Server>();
    }
    const auto handler = [&impl](const httplib::Request& request, httplib::Response& response) {
        const Answer answer = impl.answer(request);
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    };
    impl.server->Get(".*", handler);
    impl.server->Post(".*", handler);
    // The system picks a free port. Binding here, before the thread starts, means baseURL() knows
    // the port once the constructor returns.
    impl.port = impl.server->bind_to_any_port("127.0.0.1");
    if (impl.port <= 0) {
        throw std::runtime_error("ChatEndpoint: could not bind 127.0.0.1");
    }
    impl.thread = std::thread([&impl] { impl.server->listen_after_bind(); });
    // Stopping a server that has not begun to listen is lost, and the join would wait.
    while (!impl.server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ChatEndpoint::~ChatEndpoint() {
    {
        // Set under the mutex, so a stalled answer cannot check the flag, miss the notification
        // and sleep out its whole stall.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server->stop();
    impl_->thread.join();
    if (!impl_->folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(impl_->folder, ignored);
    }
}

// Builds {"choices":[{"index":0,"message":{"role":"assistant","content":generated}}]}. The
// generated text goes in as a JSON string, so an object arrives escaped and must be parsed a
// second time.
ChatEndpoint::Answer ChatEndpoint::generating(const std::string& generated) {
    JSONValue message = JSONValue::object();
    message.set("role", "assistant");
    message.set("content", generated);
    JSONValue choice = JSONValue::object();
    choice.set("index", 0);
    choice.set("message", std::move(message));
    JSONValue choices = JSONValue::array();
    choices.asArray().push_back(std::move(choice));
    JSONValue body = JSONValue::object();
    body.set("choices", std::move(choices));
    return {200, body.jsonText()};
}

void ChatEndpoint::script(std::vector<Answer> answers) {
    std::lock_guard lock(impl_->mutex);
    // Replaces whatever is left of an earlier script instead of adding to it.
    impl_->script.assign(answers.begin(), answers.end());
}

void ChatEndpoint::setFallback(Answer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(answer);
}

std::string ChatEndpoint::baseURL() const {
    return std::string(impl_->security == Security::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(impl_->port) + "/v1";
}

// Empty for an HTTP endpoint, which writes no certificate.
const std::string& ChatEndpoint::caFile() const {
    return impl_->caFile;
}

std::vector<ChatEndpoint::Request> ChatEndpoint::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

bool ChatEndpoint::waitForRequests(std::size_t count, std::chrono::milliseconds within) const {
    std::unique_lock lock(impl_->mutex);
    // Counts from the endpoint's construction, not from this call: with two requests already
    // recorded, waiting for 2 returns true at once.
    return impl_->changed.wait_for(lock, within, [&] { return impl_->requests.size() >= count; });
}

} // namespace norvalle::testing
