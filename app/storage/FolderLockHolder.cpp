// Who holds a folder's flock, read from the kernel's list of locks.
#include "app/storage/FolderLockHolder.hpp"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <vector>

namespace norvalle {
namespace {

// One held flock of the list: "1: FLOCK  ADVISORY  WRITE 4321 08:02:131074 0 EOF", the
// device's major and minor in hexadecimal, the inode in decimal. Waiters ("1: -> FLOCK …")
// and record locks are not holders of a flock.
struct ListedFlock {
    std::int32_t pid = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

template <typename Number> bool readNumber(std::string_view text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<ListedFlock> parseListedFlock(const std::string& line) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, file;
    if (!(fields >> number >> kind >> mode >> access >> pid >> file))
        return std::nullopt;
    if (kind != "FLOCK" || access != "WRITE")
        return std::nullopt;
    const std::string_view id = file;
    const auto firstColon = id.find(':');
    const auto secondColon = id.find(':', firstColon + 1);
    if (firstColon == std::string_view::npos || secondColon == std::string_view::npos)
        return std::nullopt;
    unsigned deviceMajor = 0, deviceMinor = 0;
    ListedFlock listed;
    if (!readNumber(std::string_view(pid), listed.pid) || listed.pid <= 0 ||
        !readNumber(id.substr(0, firstColon), deviceMajor, 16) ||
        !readNumber(id.substr(firstColon + 1, secondColon - firstColon - 1), deviceMinor, 16) ||
        !readNumber(id.substr(secondColon + 1), listed.inode))
        return std::nullopt;
    listed.device = ::makedev(deviceMajor, deviceMinor);
    return listed;
}

// Whether `pid` has `folder` open; none where its descriptors cannot be looked at (a
// process of another user).
std::optional<bool> hasFolderOpen(std::int32_t pid, const struct stat& folder) {
    std::error_code error;
    std::filesystem::directory_iterator descriptors("/proc/" + std::to_string(pid) + "/fd", error);
    if (error)
        return std::nullopt;
    for (const auto& descriptor : descriptors) {
        struct stat info {};
        if (::stat(descriptor.path().c_str(), &info) == 0 && info.st_dev == folder.st_dev &&
            info.st_ino == folder.st_ino)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::int32_t> processLockingFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::nullopt;
    std::ifstream list("/proc/locks");
    std::vector<ListedFlock> sameDevice;
    std::string line;
    while (std::getline(list, line)) {
        const auto listed = parseListedFlock(line);
        // The device a file system lists its locks under is not always the one stat gives
        // (a btrfs subvolume, an overlay): the inode picks, the holder's descriptors confirm.
        if (!listed || listed->inode != info.st_ino)
            continue;
        const auto open = hasFolderOpen(listed->pid, info);
        if (open.value_or(false))
            return listed->pid;
        if (!open && listed->device == info.st_dev)
            sameDevice.push_back(*listed);
    }
    if (sameDevice.empty())
        return std::nullopt;
    return sameDevice.front().pid;
}

} // namespace norvalle
