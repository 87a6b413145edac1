/*
 * Maps notification modes to their raw texts and back, and builds the JSON forms on that mapping.
 */
#include "core/records/NotifyMode.hpp"

#include <string>

namespace norvalle::NotificationPlanner {

std::string_view rawText(NotifyMode mode) {
    switch (mode) {
    case NotifyMode::individual:
        return "individual";
    case NotifyMode::digest:
        return "digest";
    case NotifyMode::off:
        return "off";
    }
    // Reached only by a value outside the enumerators, which is treated as off.
    return "off";
}

std::optional<NotifyMode> notifyModeFromRawText(std::string_view text) {
    // Searching through rawText keeps both directions in agreement. The match is exact, so
    // "Digest" finds nothing, and a new mode must join this list to be readable.
    for (NotifyMode mode : {NotifyMode::individual, NotifyMode::digest, NotifyMode::off}) {
        if (rawText(mode) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

JSONValue toJSON(NotifyMode mode) {
    return JSONValue(std::string(rawText(mode)));
}

NotifyMode fromJSON(const JSONValue& json, std::type_identity<NotifyMode>) {
    if (!json.isString()) {
        throw JSONDecodingError(JSONDecodingError::Kind::typeMismatch,
                                "NotifyMode: expected a string");
    }
    auto mode = notifyModeFromRawText(json.asString());
    if (!mode) {
        throw JSONDecodingError(JSONDecodingError::Kind::dataCorrupted,
                                "NotifyMode: unknown mode " + json.asString());
    }
    return *mode;
}

} // namespace norvalle::NotificationPlanner
