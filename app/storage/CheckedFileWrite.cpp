// A whole file written beside its path, every step checked, then renamed into place.
#include "app/storage/CheckedFileWrite.hpp"

#include "app/storage/FileMove.hpp"
#include "app/storage/ReplaceableFile.hpp"
#include "app/storage/WriteAll.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace norvalle::CheckedFileWrite {
namespace {

// As many links as the kernel follows in one path.
constexpr int maximumLinks = 40;
constexpr int maximumNameTries = 100;

Failure failure(int systemErrno) {
    return {systemErrno, std::strerror(systemErrno)};
}

// The file a write to `path` replaces: the path with its links followed as far as they
// lead, so that a file kept elsewhere and linked here stays where it is.
std::filesystem::path linkTarget(std::filesystem::path path) {
    for (int n = 0; n < maximumLinks; ++n) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        auto target = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The mode the written file is given; none keeps the one it was made with.
std::optional<mode_t> modeFor(const std::filesystem::path& path, const Options& options) {
    if (options.userOnly)
        return 0600;
    struct stat info {};
    if (!options.keepsExisting && ::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return std::nullopt;
}

constexpr char suffixLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t suffixLength = 6;

// ".name.Xq3Zk9" beside `path`: a hidden name the folder's readers pass over.
std::filesystem::path temporaryName(const std::filesystem::path& path) {
    thread_local std::minstd_rand random(std::random_device{}());
    std::string suffix(suffixLength, ' ');
    for (char& c : suffix)
        c = suffixLetters[random() % (sizeof suffixLetters - 1)];
    return path.parent_path() / ("." + path.filename().string() + "." + suffix);
}

// A new file for the bytes, open for writing: made with 0666 less the umask when no mode
// is given, else private until it is given its mode.
int makeTemporary(const std::filesystem::path& path, bool madePrivate,
                  std::filesystem::path& made) {
    for (int n = 0; n < maximumNameTries; ++n) {
        made = temporaryName(path);
        int descriptor = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                madePrivate ? 0600 : 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}

// Writes, syncs and closes the new file; the errno of the step that failed, else 0. The
// descriptor is closed either way.
int fill(int descriptor, std::string_view bytes, std::optional<mode_t> mode, const Calls& calls) {
    int error = 0;
    if (mode && ::fchmod(descriptor, *mode) != 0)
        error = errno;
    if (!error)
        error = writeAll(descriptor, bytes, calls.write);
    if (!error && calls.fsync(descriptor) != 0)
        error = errno;
    // Linux lets the descriptor go whatever close says: it is never closed twice.
    if (calls.close(descriptor) != 0 && !error)
        error = errno;
    return error;
}

int moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                  bool keepsExisting) {
    bool moved =
        keepsExisting ? moveWithoutReplacing(from, to) : ::rename(from.c_str(), to.c_str()) == 0;
    return moved ? 0 : errno;
}

// Whether a folder sync that failed with `systemErrno` says only that this folder is not
// synced this way (a file system that does not sync folders, one mounted read-only, a
// folder the user may write but not read), not that the device failed.
bool cannotSyncHere(int systemErrno) {
    switch (systemErrno) {
    case EINVAL:
    case EOPNOTSUPP:
    case EROFS:
    case EACCES:
    case EPERM:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> writtenNameOf(std::string_view temporaryName) {
    // "." + at least one character + "." + the suffix.
    if (temporaryName.size() < suffixLength + 3 || temporaryName.front() != '.')
        return std::nullopt;
    const auto dot = temporaryName.size() - suffixLength - 1;
    if (temporaryName[dot] != '.')
        return std::nullopt;
    const std::string_view letters(suffixLetters, sizeof suffixLetters - 1);
    for (char c : temporaryName.substr(dot + 1))
        if (letters.find(c) == std::string_view::npos)
            return std::nullopt;
    return std::string(temporaryName.substr(1, dot - 1));
}

Calls Calls::system() {
    return {::write, ::fsync, ::close};
}

std::optional<Failure> write(const std::filesystem::path& path, std::string_view bytes,
                             Options options, const Calls& calls) {
    const auto target = options.keepsExisting ? path : linkTarget(path);
    if (!options.keepsExisting)
        if (auto refusal = ReplaceableFile::refusal(target))
            return Failure{0, *refusal};
    const auto mode = modeFor(target, options);
    std::filesystem::path temporary;
    int descriptor = makeTemporary(target, mode.has_value(), temporary);
    if (descriptor < 0)
        return failure(errno);
    int error = fill(descriptor, bytes, mode, calls);
    if (!error)
        error = moveIntoPlace(temporary, target, options.keepsExisting);
    if (error) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return syncFolder(target.parent_path(), calls);
}

std::optional<Failure> syncFolder(const std::filesystem::path& folder, const Calls& calls) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return cannotSyncHere(errno) ? std::nullopt : std::optional(failure(errno));
    int error = calls.fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    if (error == 0 || cannotSyncHere(error))
        return std::nullopt;
    return failure(error);
}

std::optional<Failure> removeFile(const std::filesystem::path& path, const Calls& calls) {
    if (::unlink(path.c_str()) != 0)
        return failure(errno);
    return syncFolder(path.parent_path(), calls);
}

} // namespace norvalle::CheckedFileWrite
