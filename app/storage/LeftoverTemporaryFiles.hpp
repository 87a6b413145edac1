#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

// The hidden files that a write killed between its first byte and its rename leaves
// beside the file it wrote (CheckedFileWrite names them ".name.Xq3Zk9"), removed when a
// folder the program writes in is first read in a run, so that they do not pile up in the
// settings folder and the calendar folders.
//
// Only the program's own are taken: regular files named exactly as a write names its
// hidden file, for a file name the caller says it writes there, so that the hidden files
// of the user and of other programs (vdirsyncer, khal, editors) stay. And only those last
// changed `age` ago or more: a write under way, of this copy of the program or of another
// writing the same folder (another account's copy on a shared calendar, a copy started
// with other data), changes its file at least at every write and is done within seconds
// even on a slow network home.
namespace norvalle::LeftoverTemporaryFiles {

constexpr std::chrono::minutes age{10};

// Removes the leftovers in `folder` of writes to files whose names `isOwn` accepts; how
// many it removed. A folder that cannot be read, and a file that cannot be examined or
// removed, are passed over: the next run looks again.
std::size_t remove(const std::filesystem::path& folder,
                   const std::function<bool(std::string_view name)>& isOwn);

} // namespace norvalle::LeftoverTemporaryFiles
