#pragma once

#include "core/json/JSONValue.hpp"

#include <cstdint>
#include <type_traits>

namespace norvalle {

// The tuning values of the journal pass, from the built-in timing resource.
struct JournalSettings {
    std::int64_t massDeletionLines = 0;
    double massDeletionShare = 0;
    std::int64_t snapshotAfterBytes = 0;
    double snapshotAfterShare = 0;

    bool operator==(const JournalSettings&) const = default;
};

// All four members are required; the two counts must be whole numbers.
JournalSettings fromJSON(const JSONValue& json, std::type_identity<JournalSettings>);

} // namespace norvalle
