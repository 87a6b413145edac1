#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The one way the program writes a file whole: every byte written to a new file beside
// it, each write(2) checked, the file synced and closed with both checked, then renamed
// over the path and the folder synced, so that the new name also survives a power loss.
// On any failure before the rename the file at the path is left as it was, the new file
// is removed, and the caller learns the errno of the step that failed: a full disk, a
// quota, a read-only device or an I/O error must never end as a renamed empty file (a
// buffered writer that only checks its last step does exactly that). A folder sync that
// fails for the device (EIO) fails the write, though the new file is in place: the caller
// makes it again, which replaces its own file.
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
    // Fails with EEXIST, the file there kept, when the path names anything already. The
    // path is then taken as it stands; otherwise a link is followed and its target
    // replaced.
    bool keepsExisting = false;
};

// The system calls that write the file, which a test replaces to make one fail; `fsync`
// syncs the folder too.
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

// The name of the file that a hidden file of a write to it stands for: "defaults.json"
// for ".defaults.json.Xq3Zk9"; none for a name of any other shape. A write killed before
// its rename leaves such a file beside the one it wrote (see LeftoverTemporaryFiles).
std::optional<std::string> writtenNameOf(std::string_view temporaryName);

// Syncs the folder's names to the disk; none when they are synced, or when the folder
// cannot be synced this way at all (a file system that does not sync folders answers
// EINVAL, a folder the user may write but not read cannot be opened): a failure names
// only a device that failed to take them (EIO).
std::optional<Failure> syncFolder(const std::filesystem::path& folder,
                                  const Calls& calls = Calls::system());

// Removes the file at `path` (a link itself, not its target) and syncs its folder, so that
// a removal counted done stays done after a power loss; none when both went through.
std::optional<Failure> removeFile(const std::filesystem::path& path,
                                  const Calls& calls = Calls::system());

} // namespace norvalle::CheckedFileWrite
