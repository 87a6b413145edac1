#pragma once

// A chat-completions endpoint on 127.0.0.1 for the assistant's tests: it answers from a
// script (generated objects, error statuses, garbage, stalls) and records every request.

#include "core/json/JSONValue.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace norvalle::testing {

class ChatEndpoint {
public:
    enum class Security { http, https };

    struct Answer {
        int status = 200;
        std::string body;
        // Held this long before answering (released when the endpoint goes).
        std::chrono::milliseconds stall{0};
    };

    struct Request {
        std::string method;
        std::string path;
        std::string body;
        JSONValue json() const { return JSONValue::parse(body); }
    };

    explicit ChatEndpoint(Security security = Security::http);
    ~ChatEndpoint();
    ChatEndpoint(const ChatEndpoint&) = delete;
    ChatEndpoint& operator=(const ChatEndpoint&) = delete;

    // A 200 answer whose first choice's message content is `generated`.
    static Answer generating(const std::string& generated);
    static Answer generating(const JSONValue& generated) {
        return generating(generated.jsonText());
    }

    // Answers the next requests in this order; afterwards each gets the fallback
    // (a 500 unless set).
    void script(std::vector<Answer> answers);
    void setFallback(Answer answer);

    // "http(s)://127.0.0.1:<port>/v1".
    std::string baseURL() const;
    // The PEM file of the HTTPS endpoint's certificate.
    const std::string& caFile() const;

    std::vector<Request> requests() const;
    // Waits until `count` requests have arrived; false when the time ran out first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds within) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace norvalle::testing
