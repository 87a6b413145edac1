#include "app/services/FolderSweep.hpp"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace norvalle {

namespace {

struct CloseSweptFolder {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

// The running digest with `value` folded in (splitmix64's finaliser).
std::uint64_t folded(std::uint64_t digest, std::uint64_t value) {
    std::uint64_t mixed = digest ^ (value + 0x9e3779b97f4a7c15ULL + (digest << 6) + (digest >> 2));
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

std::uint64_t foldedTime(std::uint64_t digest, const timespec& time) {
    return folded(folded(digest, static_cast<std::uint64_t>(time.tv_sec)),
                  static_cast<std::uint64_t>(time.tv_nsec));
}

// What tells one state of an entry from the next: a write changes its size or times, a
// change of permissions or owner its status time, a replacement by renaming its inode.
std::uint64_t statusDigest(std::uint64_t digest, const struct stat& status) {
    digest = folded(folded(folded(digest, status.st_ino), status.st_dev), status.st_mode);
    if (S_ISDIR(status.st_mode))
        return digest;
    digest = folded(digest, static_cast<std::uint64_t>(status.st_size));
    return foldedTime(foldedTime(digest, status.st_mtim), status.st_ctim);
}

std::uint64_t entryDigest(int folder, const char* name) {
    std::uint64_t digest = std::hash<std::string_view>{}(name);
    struct stat status {};
    // A link whose target is gone counts as the link itself.
    if (::fstatat(folder, name, &status, 0) != 0 &&
        ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return folded(digest, static_cast<std::uint64_t>(errno));
    return statusDigest(digest, status);
}

// The folder's own state and, where it can be listed, each entry's: the entries' digests
// are added up, so their order does not count.
std::uint64_t folderDigest(const QString& path) {
    const auto name = QFile::encodeName(path);
    struct stat own {};
    if (::stat(name.constData(), &own) != 0)
        return folded(0, static_cast<std::uint64_t>(errno));
    // The folder's own times change with its entries, which are compared one by one.
    const std::uint64_t digest = folded(folded(folded(own.st_ino, own.st_dev), own.st_mode),
                                        (std::uint64_t{own.st_uid} << 32) | own.st_gid);
    std::unique_ptr<DIR, CloseSweptFolder> entries(::opendir(name.constData()));
    if (!entries)
        return folded(digest, static_cast<std::uint64_t>(errno));
    std::uint64_t sum = 0;
    const int at = ::dirfd(entries.get());
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string_view entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            sum += entryDigest(at, entry->d_name);
    }
    return folded(digest, sum);
}

} // namespace

std::vector<QString> FolderSweep::changedAmong(const std::vector<QString>& folders) {
    std::map<QString, std::uint64_t> now;
    std::vector<QString> changed;
    for (const auto& folder : folders) {
        const auto digest = folderDigest(folder);
        auto before = digests_.find(folder);
        if (before != digests_.end() && before->second != digest)
            changed.push_back(folder);
        now[folder] = digest;
    }
    digests_ = std::move(now);
    return changed;
}

} // namespace norvalle
