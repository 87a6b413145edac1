#pragma once

// The compiled translation tables in English and French, and the shipped service
// limits, for the backup tests.

#include "app/sync/SyncTiming.hpp"
#include "tests/support/TestTexts.hpp"

#include <filesystem>

namespace norvalle {

inline const CloudLimits& backupLimits() {
    static const CloudLimits limits =
        CloudLimits::load(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "cloud.openapi.json");
    return limits;
}

} // namespace norvalle
