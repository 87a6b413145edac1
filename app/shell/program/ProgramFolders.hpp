#pragma once

// Where the program finds its built-in resources and its compiled translation tables.

#include <filesystem>

namespace norvalle {

struct ProgramFolders {
    std::filesystem::path resources;
    std::filesystem::path translations;

    // The installed folders beside the program (<program folder>/../share/norvalle, the
    // tables in its l10n/) when they hold the resources; else those of the build tree
    // the program was built in.
    static ProgramFolders find(const std::filesystem::path& programFolder);
};

} // namespace norvalle
