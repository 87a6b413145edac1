#pragma once

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace norvalle {

// A country's typical days between calling for an appointment and having it,
// per kind of thing, with postal zones where they differ.
struct WaitTimes {
    struct Wait {
        std::int64_t days = 0;
        bool operator==(const Wait&) const = default;
    };
    struct Zone {
        std::string id;
        std::string name;
        // Prefixes of the zone's postal codes in their matching form.
        std::vector<std::string> postalCodes;
        // Kinds not listed fall through to weaker zones and the default.
        std::map<std::string, Wait> waitDays;
        bool operator==(const Zone&) const = default;
    };

    std::string country;
    std::map<std::string, Wait> defaultWaits; // JSON key "default"
    std::vector<Zone> zones;                  // in resource order

    // The waiting times of a country's resource text; absent when the country
    // has no such resource. A text that is not the resource's JSON shape throws
    // JSONDecodingError saying so.
    static std::optional<WaitTimes> read(std::optional<std::string_view> resourceText);

    // The typed code with white space and line breaks trimmed; absent when empty.
    static std::optional<std::string> normalizePostalCode(std::string_view text);
    // Only the letters and numbers of the code, upper-cased.
    static std::string matchKey(std::string_view postalCode);
    // The zones with a prefix that begins the code's matching form, by longest
    // matching prefix, then by list position.
    static std::vector<Zone> matchingZones(std::string_view postalCode,
                                           const std::vector<Zone>& zones);

    std::optional<Zone> zone(const std::optional<std::string>& postalCode) const;
    // The best matching zone that lists the kind, else the country default.
    std::optional<std::int64_t> waitDays(std::string_view kind,
                                         const std::optional<std::string>& postalCode) const;
    std::int64_t waitDays(const std::optional<std::string>& kind,
                          const std::optional<std::string>& postalCode,
                          std::int64_t fallback) const;

    bool operator==(const WaitTimes&) const = default;
};

JSONValue toJSON(const WaitTimes::Wait& wait);
WaitTimes::Wait fromJSON(const JSONValue& json, std::type_identity<WaitTimes::Wait>);
JSONValue toJSON(const WaitTimes::Zone& zone);
WaitTimes::Zone fromJSON(const JSONValue& json, std::type_identity<WaitTimes::Zone>);
JSONValue toJSON(const WaitTimes& waitTimes);
WaitTimes fromJSON(const JSONValue& json, std::type_identity<WaitTimes>);

} // namespace norvalle
