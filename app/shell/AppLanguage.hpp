#pragma once

#include "app/storage/UserDefaults.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

// Which language the program runs in, and the user's own choice of one. The choice
// is kept in the user defaults under "AppleLanguages" (a list of one code) and takes
// effect at the next launch; without it the desktop's language settings decide.
namespace AppLanguage {

// The locale variables that name the desktop's languages, as the process has them.
struct Environment {
    std::string language;   // LANGUAGE: a colon-separated list of preferences
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG

    static Environment ofProcess();
};

// The languages that have a compiled table in `folder` (norvalle_<code>.qm), each once,
// in ascending order.
std::vector<std::string> bundleLanguages(const std::filesystem::path& folder);

// The first of the desktop's preferred languages that has a table: LANGUAGE's list,
// then the locale of LC_ALL, LC_MESSAGES or LANG (the first set), as gettext reads
// them (LANGUAGE counts only when that locale is not "C" or "POSIX"); French when
// none has a table.
std::string systemLanguageCode(const std::vector<std::string>& bundle,
                               const Environment& environment);

// The stored choice: the first entry of a non-empty text list, else none.
std::optional<std::string> languageOverride(const UserDefaults& defaults);
// Stores the one code, or removes the choice.
void setLanguageOverride(UserDefaults& defaults, const std::optional<std::string>& code);

// The language to run in at launch: the stored choice when it has a table, else the
// desktop's.
std::string launchLanguageCode(const std::vector<std::string>& bundle, const UserDefaults& defaults,
                               const Environment& environment);

// The language's name in that language, first letter upper-cased ("Français"); the
// code itself, so upper-cased, when no locale names it.
std::string languageDisplayName(const std::string& code);

} // namespace AppLanguage
} // namespace norvalle
