#pragma once

#include "core/calendar/CalendarDate.hpp"
#include "core/calendar/DateJSON.hpp"
#include "core/json/JSONMemberList.hpp"
#include "core/json/JSONValue.hpp"
#include "core/records/GlobalState.hpp"

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

namespace norvalle {

// A completion reported by the recipient of a shared thing.
struct ShareCompletion {
    std::string id;
    std::string thingId;
    CalendarDate day;
    std::string doneBy;
    std::optional<std::string> closes;
    std::string recordedAt;
    std::optional<std::string> cancelledAt;

    // An internet date-time (with or without fraction, any offset) as the program's
    // UTC stamp with milliseconds; any other text unchanged.
    static std::string importDate(const std::string& stamp);

    bool operator==(const ShareCompletion&) const = default;
};

// What one completion turns into: a done occurrence, or the tombstone of a cancelled one.
struct ImportedCompletion {
    std::string key; // the identifier of the imported records
    std::optional<Stamped<OccurrenceRecord>> record;
    std::optional<Tombstone> tombstone;

    // Stamps come from outside: one that does not read, or lies after `importedAt`,
    // is dated `importedAt`.
    static ImportedCompletion make(const ShareCompletion& completion,
                                   const std::string& importedAt);

    bool operator==(const ImportedCompletion&) const = default;
};

constexpr auto jsonMembersOf(std::type_identity<ShareCompletion>) {
    return std::tuple{
        jsonMember("id", &ShareCompletion::id),
        jsonMember("thingId", &ShareCompletion::thingId),
        jsonMember("day", &ShareCompletion::day),
        jsonMember("doneBy", &ShareCompletion::doneBy),
        jsonMember("closes", &ShareCompletion::closes),
        jsonMember("recordedAt", &ShareCompletion::recordedAt),
        jsonMember("cancelledAt", &ShareCompletion::cancelledAt),
    };
}

JSONValue toJSON(const ShareCompletion& completion);
ShareCompletion fromJSON(const JSONValue& json, std::type_identity<ShareCompletion>);

namespace Sharing {

// The setting holding the name under which the user shares things.
inline constexpr const char* nameKey = "share.name";
// The device name in the stamps of everything made from a completion.
inline constexpr const char* importDevice = "share";
// Imported records live under this prefix, so that a recipient's identifiers never
// name the user's own occurrences or events.
inline constexpr const char* importPrefix = "share.";

} // namespace Sharing

} // namespace norvalle
