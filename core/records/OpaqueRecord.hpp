#pragma once

#include "core/json/JSONValue.hpp"

#include <string>
#include <type_traits>

namespace norvalle {

// A record this version cannot read as its type, kept whole with its stamps and
// written back unchanged.
struct OpaqueRecord {
    JSONValue json;
    std::string updatedAt;
    std::string updatedBy;

    bool operator==(const OpaqueRecord&) const = default;
};

// Requires string "updatedAt" and "updatedBy" members.
OpaqueRecord fromJSON(const JSONValue& json, std::type_identity<OpaqueRecord>);
JSONValue toJSON(const OpaqueRecord& record);

} // namespace norvalle
