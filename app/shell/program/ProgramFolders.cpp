/*
 * Chooses between the installed folders and those fixed at build time by looking for one file.
 */
#include "app/shell/program/ProgramFolders.hpp"

namespace norvalle {

ProgramFolders ProgramFolders::find(const std::filesystem::path& programFolder) {
    const auto installed = programFolder / NORVALLE_INSTALLED_DATA_DIR;
    // A failed look counts as not installed.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(installed / "domains.json", ignored))
        return {installed, installed / "l10n"};
    return {NORVALLE_RESOURCE_DIR, NORVALLE_TRANSLATION_DIR};
}

} // namespace norvalle
