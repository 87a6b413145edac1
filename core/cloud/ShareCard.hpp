#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/EngineInput.hpp"
#include "core/calendar/Mode.hpp"
#include "core/json/JSONValue.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// The two names the application gives for a thing's card.
struct ShareCardLabels {
    std::optional<std::string> forWhom;
    std::string sharedBy;
    bool operator==(const ShareCardLabels&) const = default;
};

// Where a shared thing stands, as its recipients see it.
struct ShareCard {
    struct Target {
        enum class Kind { before, between };
        Kind kind = Kind::before;
        std::optional<CalendarDate> from;
        CalendarDate date;
        bool operator==(const Target&) const = default;
    };
    struct Moment {
        CalendarDate date;
        std::optional<std::string> time;
        bool operator==(const Moment&) const = default;
    };

    static constexpr const char* formatName = "norvalle.share-card";

    std::string format = formatName;
    std::int64_t version = 1;
    std::string thingId;
    std::string title;
    std::optional<std::string> forWhom;
    std::string sharedBy;
    Mode mode = Mode::task;
    std::optional<Target> target;
    std::optional<Moment> appointment;
    std::optional<CalendarDate> lastDone;
    std::optional<std::string> openOccurrence;
    std::optional<std::string> writtenAt;

    // The card of one thing today; throws the engine's EngineError.
    static ShareCard make(const EngineInput& input, const ShareCardLabels& labels);
    static ShareCard make(std::string thingId, std::string title, std::string sharedBy, Mode mode);

    // SHA-256 hex of the sorted-key JSON without "writtenAt".
    std::string digest() const;

    bool operator==(const ShareCard&) const = default;
};

JSONValue toJSON(const ShareCardLabels& labels);
ShareCardLabels fromJSON(const JSONValue& json, std::type_identity<ShareCardLabels>);
JSONValue toJSON(const ShareCard::Target& target);
ShareCard::Target fromJSON(const JSONValue& json, std::type_identity<ShareCard::Target>);
JSONValue toJSON(const ShareCard::Moment& moment);
ShareCard::Moment fromJSON(const JSONValue& json, std::type_identity<ShareCard::Moment>);
JSONValue toJSON(const ShareCard& card);
// Does not check "format" or "version".
ShareCard fromJSON(const JSONValue& json, std::type_identity<ShareCard>);

} // namespace norvalle
