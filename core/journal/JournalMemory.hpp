#pragma once

#include "core/json/JSONValue.hpp"
#include "core/records/GlobalState.hpp"

#include <cstdint>
#include <set>
#include <type_traits>

namespace norvalle {

// What a device keeps between journal passes: where it stands in the account's
// journal, and the account copy (the state as the account last knew it).
struct JournalMemory {
    std::int64_t epoch = 0;
    std::int64_t cursor = 0;
    std::int64_t base = 0;
    std::int64_t version = 1;
    std::set<std::int64_t> skipped;
    GlobalState account;

    // The memory of a device that has not yet run a journal pass.
    static JournalMemory initial() { return {}; }

    bool operator==(const JournalMemory&) const = default;
};

// All six members are required when reading.
JSONValue toJSON(const JournalMemory& memory);
JournalMemory fromJSON(const JSONValue& json, std::type_identity<JournalMemory>);

} // namespace norvalle
