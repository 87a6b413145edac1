#pragma once

#include <filesystem>

namespace norvalle {

// The folder that holds every local file of the application: $XDG_DATA_HOME/Norvalle
// (~/.local/share/Norvalle when the variable is unset).
std::filesystem::path dataFolderURL();

} // namespace norvalle
