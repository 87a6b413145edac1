#pragma once

#include "core/json/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>
#include <type_traits>

namespace norvalle {

// What a device keeps between device-file sync passes: the tag of every other file as
// it was last merged, and the tag and state digest of its own file as last written or
// confirmed.
struct SyncMemory {
    std::map<std::string, std::string> merged;
    std::optional<std::string> ownEtag;
    std::optional<std::string> writtenDigest;

    static SyncMemory empty() { return {}; }

    bool operator==(const SyncMemory&) const = default;
};

// "merged" is required; "ownEtag" and "writtenDigest" are left out when absent.
JSONValue toJSON(const SyncMemory& memory);
SyncMemory fromJSON(const JSONValue& json, std::type_identity<SyncMemory>);

} // namespace norvalle
