/*
 * Reads a country's waiting times from JSON and looks up the days to expect for a kind of thing at
 * a postal code. A typed code is reduced to a matching form, the zones are ranked by how much of
 * it their prefixes cover, and the lookup goes down that ranking before turning to the country's
 * defaults. Codes and entries are compared as Unicode scalars, so a score counts characters of the
 * code and not bytes.
 */
#include "core/agenda/WaitTimes.hpp"

#include "core/text/UnicodeText.hpp"

#include <algorithm>
#include <cstddef>

namespace norvalle {

namespace {

// A zone that matched, held by its place in the list so that ranking does not copy zones.
struct ScoredZone {
    std::size_t position;
    std::size_t score;
};

// The length in scalars of the longest entry that begins the code, if any.
std::optional<std::size_t> longestPrefix(const std::u32string& code,
                                         const std::vector<std::string>& entries) {
    // Absent means no entry matched, which differs from a match of length 0: an empty entry begins
    // every code and makes its zone the weakest match.
    std::optional<std::size_t> longest;
    for (const std::string& entry : entries) {
        // Entries are taken as they stand. One with a space or a lower-case letter can never
        // match, because the code has neither after `matchKey`.
        const std::u32string prefix = text::toScalars(entry);
        if (code.starts_with(prefix)) {
            longest = std::max(longest.value_or(0), prefix.size());
        }
    }
    return longest;
}

// Null when the kind is not listed. The pointer leads into the map and holds only while the map
// lives.
const WaitTimes::Wait* waitFor(const std::map<std::string, WaitTimes::Wait>& waits,
                               std::string_view kind) {
    const auto found = waits.find(std::string(kind));
    return found == waits.end() ? nullptr : &found->second;
}

std::map<std::string, WaitTimes::Wait> waitsFromJSON(const JSONValue& json) {
    std::map<std::string, WaitTimes::Wait> waits;
    for (const auto& [kind, wait] : json.asObject()) {
        // The kind is passed along with the value so that a decoding error can name it.
        waits.emplace(kind, jsonMembers::decodedMember<WaitTimes::Wait>(wait, kind));
    }
    return waits;
}

JSONValue waitsToJSON(const std::map<std::string, WaitTimes::Wait>& waits) {
    JSONValue json = JSONValue::object();
    for (const auto& [kind, wait] : waits) {
        setMember(json, kind, wait);
    }
    return json;
}

// The member under key as a map of waits, with the key named in any error.
std::map<std::string, WaitTimes::Wait> requiredWaits(const JSONValue& object,
                                                     std::string_view key) {
    // Kept outside the try, so the key is added here only to errors from decoding the map.
    const JSONValue member = requiredMember<JSONValue>(object, key);
    try {
        return waitsFromJSON(member);
    } catch (const JSONDecodingError& error) {
        // This call has to leave by throwing, as no value is returned after it.
        jsonMembers::rethrowInMember(error, key);
    }
}

} // namespace

// A missing resource is a normal case and gives no value, while a broken one throws. The error is
// rebuilt with the same kind, so callers can still tell kinds apart, and only its message gains
// the prefix.
std::optional<WaitTimes> WaitTimes::read(std::optional<std::string_view> resourceText) {
    if (!resourceText) {
        return std::nullopt;
    }
    try {
        return JSONValue::parse(*resourceText).decoded<WaitTimes>();
    } catch (const JSONDecodingError& error) {
        throw JSONDecodingError(error.kind,
                                std::string("Cannot read the waiting times: ") + error.what());
    }
}

// Inner spaces and letter case stay as typed; only `matchKey` removes those differences.
std::optional<std::string> WaitTimes::normalizePostalCode(std::string_view text) {
    std::string trimmed = text::trimmedWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return trimmed;
}

// Drops spaces, hyphens and other signs, so "sw1a 1aa" and "SW1A-1AA" both become "SW1A1AA". A
// code made only of signs becomes empty.
std::string WaitTimes::matchKey(std::string_view postalCode) {
    std::u32string kept;
    for (char32_t scalar : text::toScalars(postalCode)) {
        if (text::isLetter(scalar) || text::isNumber(scalar)) {
            kept.push_back(scalar);
        }
    }
    return text::uppercased(text::fromScalars(kept));
}

// For the code 75011 and zones listed with prefixes "75", "750" and "75", the scores are 2, 3 and
// 2, so the order is second, first, third. Zones with no matching prefix are left out.
std::vector<WaitTimes::Zone> WaitTimes::matchingZones(std::string_view postalCode,
                                                      const std::vector<Zone>& zones) {
    const std::u32string code = text::toScalars(matchKey(postalCode));
    std::vector<ScoredZone> scored;
    for (std::size_t position = 0; position < zones.size(); ++position) {
        if (auto score = longestPrefix(code, zones[position].postalCodes)) {
            scored.push_back({position, *score});
        }
    }
    std::sort(scored.begin(), scored.end(), [](const ScoredZone& a, const ScoredZone& b) {
        // std::sort does not keep equal elements in order, so the position has to settle ties.
        return a.score != b.score ? a.score > b.score : a.position < b.position;
    });
    std::vector<Zone> matching;
    matching.reserve(scored.size());
    for (const ScoredZone& zone : scored) {
        matching.push_back(zones[zone.position]);
    }
    return matching;
}

std::optional<WaitTimes::Zone> WaitTimes::zone(const std::optional<std::string>& postalCode) const {
    if (!postalCode) {
        return std::nullopt;
    }
    std::vector<Zone> matching = matchingZones(*postalCode, zones);
    if (matching.empty()) {
        return std::nullopt;
    }
    // The list is a local copy, so its first zone can be moved out.
    return std::move(matching.front());
}

// Goes through the zones from strongest to weakest and skips those that don't list the kind. If
// zone "750" lists only one kind and zone "75" another, a code 75011 still gets the second kind's
// days from "75". Without a postal code only the defaults are read.
std::optional<std::int64_t>
WaitTimes::waitDays(std::string_view kind, const std::optional<std::string>& postalCode) const {
    if (postalCode) {
        for (const Zone& zone : matchingZones(*postalCode, zones)) {
            if (const Wait* wait = waitFor(zone.waitDays, kind)) {
                return wait->days;
            }
        }
    }
    if (const Wait* wait = waitFor(defaultWaits, kind)) {
        return wait->days;
    }
    return std::nullopt;
}

// The fallback serves both a thing without a kind and a kind found in neither the zones nor the
// defaults.
std::int64_t WaitTimes::waitDays(const std::optional<std::string>& kind,
                                 const std::optional<std::string>& postalCode,
                                 std::int64_t fallback) const {
    if (!kind) {
        return fallback;
    }
    return waitDays(*kind, postalCode).value_or(fallback);
}

JSONValue toJSON(const WaitTimes::Wait& wait) {
    JSONValue json = JSONValue::object();
    setMember(json, "days", wait.days);
    return json;
}

WaitTimes::Wait fromJSON(const JSONValue& json, std::type_identity<WaitTimes::Wait>) {
    return {requiredMember<std::int64_t>(json, "days")};
}

JSONValue toJSON(const WaitTimes::Zone& zone) {
    JSONValue json = JSONValue::object();
    setMember(json, "id", zone.id);
    setMember(json, "name", zone.name);
    setMember(json, "postalCodes", zone.postalCodes);
    json.set("waitDays", waitsToJSON(zone.waitDays));
    return json;
}

// The values are given in the order the fields are declared, so reordering the struct's fields
// means reordering these too.
WaitTimes::Zone fromJSON(const JSONValue& json, std::type_identity<WaitTimes::Zone>) {
    return {requiredMember<std::string>(json, "id"), requiredMember<std::string>(json, "name"),
            requiredMember<std::vector<std::string>>(json, "postalCodes"),
            requiredWaits(json, "waitDays")};
}

JSONValue toJSON(const WaitTimes& waitTimes) {
    JSONValue json = JSONValue::object();
    setMember(json, "country", waitTimes.country);
    // The key is "default", a reserved word in C++, so the field has another name; reading and
    // writing must use the same key.
    json.set("default", waitsToJSON(waitTimes.defaultWaits));
    setMember(json, "zones", waitTimes.zones);
    return json;
}

// All three members are required, so a country without zones must still give an empty list.
WaitTimes fromJSON(const JSONValue& json, std::type_identity<WaitTimes>) {
    return {requiredMember<std::string>(json, "country"), requiredWaits(json, "default"),
            requiredMember<std::vector<WaitTimes::Zone>>(json, "zones")};
}

} // namespace norvalle
