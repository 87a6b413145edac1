#pragma once

// The compiled translation tables in English and French, and the shipped service
// limits, for the backup tests.

#include "app/presentation/LocaleTexts.hpp"
#include "app/sync/SyncTiming.hpp"

#include <filesystem>
#include <string>

namespace norvalle {

inline const LocaleTexts& backupTexts(const std::string& language) {
    static const LocaleTexts english(NORVALLE_TRANSLATION_DIR, DisplayLocale{"en", "US"});
    static const LocaleTexts french(NORVALLE_TRANSLATION_DIR, DisplayLocale{"fr", "FR"});
    return language == "fr" ? french : english;
}

inline const CloudLimits& backupLimits() {
    static const CloudLimits limits =
        CloudLimits::load(std::filesystem::path(NORVALLE_RESOURCE_DIR) / "cloud.openapi.json");
    return limits;
}

} // namespace norvalle
