#pragma once

#include "app/storage/CheckedFileWrite.hpp"

#include <filesystem>

namespace norvalle {

// Asks a folder why writes in it fail, by making one: a small hidden file written, synced
// and closed, each step checked (CheckedFileWrite), then removed. For a failure whose
// errno the failing program did not keep: SQLite keeps none for a write to its journal or
// its WAL, so a full quota or a read-only device reads there as an I/O error. The errno
// of the step that failed (EDQUOT, EROFS, ENOSPC, EIO, EACCES, ...), 0 when every step went
// through, in which case the write that failed says no more than its own code.
int folderWriteErrno(const std::filesystem::path& folder,
                     const CheckedFileWrite::Calls& calls = CheckedFileWrite::Calls::system());

} // namespace norvalle
