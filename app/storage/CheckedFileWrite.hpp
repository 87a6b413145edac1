#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The one way the program writes a file whole: every byte written to a new file beside
// it, each write(2) checked, the file synced and closed with both checked, then renamed
// over the path. On any failure the file at the path is left as it was, the new file is
// removed, and the caller learns the errno of the step that failed: a full disk, a
// quota, a read-only device or an I/O error must never end as a renamed empty file (a
// buffered writer that only checks its last step does exactly that).
namespace norvalle::CheckedFileWrite {

struct Failure {
    // The errno of the system call that failed; 0 when nothing was tried because the
    // path may not be replaced.
    int systemErrno = 0;
    // What went wrong, for a diagnostic line: "No space left on device", or why the path
    // may not be replaced.
    std::string problem;
};

struct Options {
    // Mode 0600, whatever the file had. Otherwise a file replaced keeps its mode and a
    // new one gets 0666 less the umask.
    bool userOnly = false;
    // Syncs the folder after the rename, so that the new name also survives a power loss.
    bool syncsFolder = false;
    // Fails with EEXIST, the file there kept, when the path names anything already. The
    // path is then taken as it stands; otherwise a link is followed and its target
    // replaced.
    bool keepsExisting = false;
};

// The system calls that write the file, which a test replaces to make one fail.
struct Calls {
    ssize_t (*write)(int descriptor, const void* bytes, std::size_t count);
    int (*fsync)(int descriptor);
    int (*close)(int descriptor);

    static Calls system();
};

// Writes `bytes` as the whole file at `path`; none when they landed. Only a regular
// file or nothing is replaced (see ReplaceableFile).
std::optional<Failure> write(const std::filesystem::path& path, std::string_view bytes,
                             Options options = {}, const Calls& calls = Calls::system());

} // namespace norvalle::CheckedFileWrite
