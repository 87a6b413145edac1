#pragma once

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace norvalle {

// What the language model wrote about a thing, exactly as it wrote it.
struct ThingProposal {
    std::optional<std::string> title;
    std::optional<std::string> kind;
    // Only tested for holding more than white space.
    std::optional<std::string> who;
    std::optional<std::string> person;
    std::optional<bool> onlyOnce;
    std::optional<std::int64_t> every;
    std::optional<std::string> unit;
    std::optional<bool> needsAppointment;
    // "month" or "ago".
    std::optional<std::string> lastTime;
    std::optional<std::string> lastMonth;
    std::optional<std::int64_t> lastAgoCount;
    std::optional<std::string> lastAgoUnit;
    std::optional<std::string> closest;
    // Whether closest means the same thing.
    std::optional<bool> same;

    // Trimmed, without trailing "." and "!", its first character upper-cased;
    // absent when nothing is left.
    static std::optional<std::string> tidiedTitle(std::string_view title);

    bool operator==(const ThingProposal&) const = default;
};

JSONValue toJSON(const ThingProposal& proposal);
ThingProposal fromJSON(const JSONValue& json, std::type_identity<ThingProposal>);

} // namespace norvalle
