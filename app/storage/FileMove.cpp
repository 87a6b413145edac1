// A move that never replaces a file, on file systems that do not offer it as one call.
#include "app/storage/FileMove.hpp"

#include "app/storage/CheckedFileWrite.hpp"
#include "app/storage/WriteAll.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle {
namespace {

constexpr std::size_t chunkBytes = 64 * 1024;
using Chunk = std::array<char, chunkBytes>;

int renameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// renameat2's answers where the file system has no rename that keeps an existing file.
bool refusesRenameWithoutReplacing(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// link's answers where the file system has no hard links.
bool refusesLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Up to a chunk at `offset`, past interrupts; the count, or -1 with errno set.
ssize_t readAt(int descriptor, Chunk& chunk, off_t offset) {
    ssize_t count;
    do
        count = ::pread(descriptor, chunk.data(), chunk.size(), offset);
    while (count < 0 && errno == EINTR);
    return count;
}

int copyBytes(int source, int copy, const FileMoveCalls& calls) {
    Chunk chunk;
    for (off_t offset = 0;;) {
        const ssize_t count = readAt(source, chunk, offset);
        if (count < 0)
            return errno;
        if (count == 0)
            return 0;
        if (int error = writeAll(copy, std::string_view(chunk.data(), count), calls.write))
            return error;
        offset += count;
    }
}

// Whether the file at `copyPath` holds the bytes of `source`, read back from the file
// system; 0, EIO when they differ, else the errno of the read that failed.
int compareWithSource(int source, const char* copyPath) {
    const int copy = ::open(copyPath, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (copy < 0)
        return errno;
    int error = 0;
    Chunk original, copied;
    for (off_t offset = 0; !error;) {
        const ssize_t count = readAt(source, original, offset);
        const ssize_t copiedCount = count < 0 ? 0 : readAt(copy, copied, offset);
        if (count < 0 || copiedCount < 0)
            error = errno;
        else if (count != copiedCount ||
                 std::memcmp(original.data(), copied.data(), static_cast<std::size_t>(count)))
            error = EIO;
        else if (count == 0)
            break;
        offset += count;
    }
    ::close(copy);
    return error;
}

// Copies the regular file `from` to a new file `to`, with its mode, and checks the copy
// against it, the folder synced; 0, else the errno of the step that failed, `to` then
// removed unless it was there before (EEXIST).
int copyChecked(const char* from, const char* to, const FileMoveCalls& calls) {
    const int source = ::open(from, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (source < 0)
        return errno;
    struct stat info {};
    const int unread = ::fstat(source, &info) != 0 ? errno : 0;
    if (unread || !S_ISREG(info.st_mode)) {
        ::close(source);
        return unread ? unread : EINVAL;
    }
    const int copy = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (copy < 0) {
        const int error = errno;
        ::close(source);
        return error;
    }
    int error = ::fchmod(copy, info.st_mode & 07777) != 0 ? errno : 0;
    if (!error)
        error = copyBytes(source, copy, calls);
    if (!error && ::fsync(copy) != 0)
        error = errno;
    // Linux lets the descriptor go whatever close says: it is never closed twice.
    if (::close(copy) != 0 && !error)
        error = errno;
    if (!error)
        error = compareWithSource(source, to);
    ::close(source);
    const std::filesystem::path folder = std::filesystem::path(to).parent_path();
    if (!error) {
        if (auto failed = CheckedFileWrite::syncFolder(folder.empty() ? "." : folder))
            error = failed->systemErrno;
    }
    if (error)
        ::unlink(to);
    return error;
}

// Gives the file the one name `to` by a second name then the removal of the first; 0,
// else the errno of the step that failed, nothing then left at `to`.
int moveByLink(const char* from, const char* to, const FileMoveCalls& calls) {
    if (calls.link(from, to) != 0) {
        const int error = errno;
        if (!refusesLinks(error))
            return error;
        if (int copied = copyChecked(from, to, calls))
            return copied;
    }
    if (::unlink(from) != 0) {
        // Both names would name the file: whatever then opens `from` would write it.
        const int error = errno;
        ::unlink(to);
        return error;
    }
    return 0;
}

} // namespace

const FileMoveCalls& FileMoveCalls::system() {
    static const FileMoveCalls calls{renameNoReplace, ::link, ::write};
    return calls;
}

bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          const FileMoveCalls& calls) {
    if (calls.renameWithoutReplacing(from.c_str(), to.c_str()) == 0)
        return true;
    if (!refusesRenameWithoutReplacing(errno))
        return false;
    const int error = moveByLink(from.c_str(), to.c_str(), calls);
    errno = error;
    return error == 0;
}

} // namespace norvalle
