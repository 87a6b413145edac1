#pragma once

#include <QString>
#include <filesystem>

namespace norvalle {

// The path of the local socket through which a second launch reaches the copy that
// holds the book of `dataFolder`: in $XDG_RUNTIME_DIR (private to the user), else in
// the temporary folder under a name that also carries the user's id. The name is
// derived from the data folder, so copies on different books do not meet.
QString instanceSocketName(const std::filesystem::path& dataFolder);

} // namespace norvalle
