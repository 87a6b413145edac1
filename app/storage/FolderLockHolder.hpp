#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace norvalle {

// The process that holds an exclusive flock on `folder`, as the kernel's list of locks
// (/proc/locks) names it: a holder of a lock on the folder's inode that has the folder
// open, else, where its descriptors cannot be looked at, one whose lock names the
// folder's device as well. None when no such lock is listed or the list does not read.
std::optional<std::int32_t> processLockingFolder(const std::filesystem::path& folder);

} // namespace norvalle
