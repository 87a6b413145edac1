#pragma once

// Where the assistant's language model is reached, from the user defaults. The
// assistant is off unless "assistant.endpoint" names a chat-completions endpoint.

#include "app/network/CurlTransport.hpp"
#include "app/storage/UserDefaults.hpp"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace norvalle {

struct AssistantSettings {
    // The endpoint's base URL, to which "/chat/completions" is added.
    std::string endpoint;
    std::optional<std::string> model;
    // The longest one call may take.
    std::chrono::seconds timeout{defaultTimeout};

    static constexpr std::chrono::seconds defaultTimeout{30};
    // The largest answer read.
    static constexpr std::size_t maximumAnswerSize = 1024 * 1024;

    // None when "assistant.endpoint" is not set, and, after one diagnostic line, when it
    // is neither https nor http to this computer's loopback address. A missing or
    // non-positive "assistant.timeoutSeconds" gives 30 seconds.
    static std::optional<AssistantSettings> read(const UserDefaults& defaults);

    // The transport's options: loopback http allowed, no redirects, answers up to
    // `maximumAnswerSize`, each call ending after `timeout`.
    CurlTransport::Options transportOptions() const;
};

} // namespace norvalle
