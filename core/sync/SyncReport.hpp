#pragma once

#include "core/journal/SyncSkip.hpp"
#include "core/records/GlobalState.hpp"
#include "core/sync/SyncMemory.hpp"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// What one device-file sync pass found and did.
struct SyncReport {
    GlobalState state;
    SyncMemory memory;
    std::vector<std::string> read; // files whose states were merged, in the order read
    bool wrote = false;
    std::vector<std::string> removed; // files of removed devices that the pass deleted
    std::map<std::string, SyncSkip> skipped;
    std::optional<std::chrono::system_clock::time_point> serverDate;
};

} // namespace norvalle
