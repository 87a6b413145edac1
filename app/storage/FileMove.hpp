#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/types.h>

namespace norvalle {

// The calls of a move that a file system may refuse, each answering as its system call
// does (0 or a count, else -1 with errno set): renameat2 with RENAME_NOREPLACE, link, and
// the write of a copy. Tests put others in their place.
struct FileMoveCalls {
    int (*renameWithoutReplacing)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    ssize_t (*write)(int descriptor, const void* bytes, std::size_t count);

    static const FileMoveCalls& system();
};

// Moves `from` to `to` unless `to` exists; false when nothing was moved, with errno set
// (EEXIST when `to` exists). Where the file system refuses to rename without replacing
// (the NFS client and some FUSE file systems answer EINVAL, ENOSYS or EOPNOTSUPP), the
// file is linked at `to`, which fails on an existing name, then unlinked at `from`; where
// links are refused too, a regular file is copied to `to`, made only if nothing is there,
// written whole, synced, read back and compared with `from`, the folder synced, and only
// then is `from` removed. A move that fails leaves `from` as it was and nothing at `to`.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          const FileMoveCalls& calls = FileMoveCalls::system());

} // namespace norvalle
