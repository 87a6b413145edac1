/*
 * Reads the endpoint, model and timeout from the user defaults and turns them into transport
 * options. A missing, empty or refused endpoint gives no settings at all, which availability()
 * reports as "unavailable".
 */
#include "app/editor/assistant/AssistantSettings.hpp"

#include "core/base/Diagnostics.hpp"

namespace norvalle {

std::optional<AssistantSettings> AssistantSettings::read(const UserDefaults& defaults) {
    std::optional<std::string> endpoint = defaults.string("assistant.endpoint");
    if (!endpoint || endpoint->empty()) {
        return std::nullopt;
    }
    if (!CurlTransport::permits(*endpoint, true)) {
        // The address is not printed: it may hold a user name or a key.
        Diagnostics::report("ThingAssistant",
                            "assistant.endpoint must be https, or http to this computer");
        return std::nullopt;
    }
    AssistantSettings settings;
    settings.endpoint = std::move(*endpoint);
    // Drops every trailing slash, so a base ending in "/v1//" becomes "/v1" and adding
    // "/chat/completions" doesn't double the slash.
    while (!settings.endpoint.empty() && settings.endpoint.back() == '/') {
        settings.endpoint.pop_back();
    }
    settings.model = defaults.string("assistant.model");
    if (const auto seconds = defaults.integer("assistant.timeoutSeconds");
        seconds && *seconds > 0) {
        settings.timeout = std::chrono::seconds(*seconds);
    }
    return settings;
}

CurlTransport::Options AssistantSettings::transportOptions() const {
    CurlTransport::Options options;
    // Both limits are the same, so a silent connection isn't given up before the whole call's time
    // has run out.
    options.idleTimeout = timeout;
    options.loopbackHttp = true;
    options.maximumBodySize = maximumAnswerSize;
    options.totalTimeout = timeout;
    return options;
}

} // namespace norvalle
