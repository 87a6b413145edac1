#pragma once

#include <filesystem>

namespace norvalle {

// Renames `from` to `to` unless `to` exists; false when nothing was moved.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace norvalle
