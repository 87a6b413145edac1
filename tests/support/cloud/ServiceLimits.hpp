#pragma once

#include <cstdint>

namespace norvalle::testing {

// What the service announces in its description and enforces.
struct ServiceLimits {
    std::int64_t codeTtlMinutes = 0;
    std::int64_t passwordMinLength = 0;
    std::int64_t passwordMaxLength = 0;
    std::int64_t accountDeletionDelayDays = 0;
    std::int64_t maxBatchBytes = 0;
    std::int64_t maxSnapshotBytes = 0;

    // The "x-limits" of the built-in service description; throws std::runtime_error
    // when the file is missing or a limit is not a whole number.
    static ServiceLimits described();
};

} // namespace norvalle::testing
