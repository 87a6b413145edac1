#pragma once

// The sync driver's timing and the service limits it obeys, from the built-in
// resources "sync" and "cloud.openapi".

#include "core/journal/JournalSettings.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvalle {

struct SyncTiming {
    struct AfterChange {
        std::int64_t quietSeconds = 0;
        std::int64_t maxSeconds = 0;
        bool operator==(const AfterChange&) const = default;
    };
    AfterChange afterChange;
    std::int64_t foregroundAfterSeconds = 0;
    std::int64_t backgroundEverySeconds = 0;
    // Delays after the 1st, 2nd, ... failure in a row; the last one repeats.
    std::vector<std::int64_t> retrySeconds;
    std::int64_t quitWaitSeconds = 0;
    std::int64_t stalledAfterSeconds = 0;
    JournalSettings journal;

    // The delay after the `failures`-th failure in a row (at least 1).
    std::int64_t retryDelay(std::int64_t failures) const;

    // Reads "sync.json". BrokenResource, naming the key, when a member is missing or of
    // another kind, or when the retry list is empty or holds a delay under a second:
    // timers need at least one whole second to wait.
    static SyncTiming load(const std::filesystem::path& file);
    bool operator==(const SyncTiming&) const = default;
};

// The limits announced under "info"/"x-limits" of the service description.
struct CloudLimits {
    std::int64_t clockSkewToleranceSeconds = 0;
    std::int64_t codeTtlMinutes = 0;
    std::int64_t passwordMinLength = 0;
    std::int64_t passwordMaxLength = 0;
    std::int64_t accountDeletionDelayDays = 0;
    std::int64_t inactivityDeletionMonths = 0;
    std::int64_t maxBatchBytes = 0;
    std::int64_t maxSnapshotBytes = 0;
    // The "servers" addresses: kept, never used to reach the service.
    std::vector<std::string> servers;

    // Reads "cloud.openapi.json"; BrokenResource as SyncTiming::load.
    static CloudLimits load(const std::filesystem::path& file);
    bool operator==(const CloudLimits&) const = default;
};

} // namespace norvalle
