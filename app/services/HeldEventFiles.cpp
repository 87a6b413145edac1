#include "app/services/HeldEventFiles.hpp"

#include "app/services/CalendarStore.hpp"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace norvalle {

namespace {

using std::chrono::system_clock;

// A file changed within the clock's granularity of the moment it was read may have been
// written again since with the same size and time: such a reading is not trusted. A
// time far from it, in the past or (on a skewed clock) in the future, is. Two seconds:
// FAT keeps times to two seconds, the coarsest a calendar folder may sit on (ext3 and
// HFS+ keep whole seconds); it covers the kernel's coarse file clock too.
constexpr std::chrono::seconds heldFileRacyWindow{2};

} // namespace

bool HeldEventFile::isSettled() const {
    const auto modified =
        system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
            std::chrono::nanoseconds(version.modifiedNanoseconds)));
    const auto apart = modified > readAt ? modified - readAt : readAt - modified;
    return apart >= heldFileRacyWindow;
}

std::optional<EventFileVersion> EventFileVersion::of(const QString& path) {
    bool isFolder = false;
    return ofEntry(AT_FDCWD, QFile::encodeName(path).constData(), isFolder);
}

std::optional<EventFileVersion> EventFileVersion::ofEntry(int folder, const char* name,
                                                          bool& isFolder) {
    struct stat status {};
    if (::fstatat(folder, name, &status, 0) != 0)
        return std::nullopt;
    isFolder = S_ISDIR(status.st_mode);
    return EventFileVersion{std::uintmax_t(status.st_size),
                            std::int64_t(status.st_mtim.tv_sec) * 1000000000 +
                                status.st_mtim.tv_nsec,
                            std::uint64_t(status.st_ino), std::uint64_t(status.st_dev)};
}

std::shared_ptr<HeldEventFile>
HeldEventFiles::current(const QString& path, const std::string& zoneId, const Reader& read) {
    auto version = EventFileVersion::of(path);
    if (!version)
        throw CalendarStoreError("the file " + path.toStdString() + " cannot be read");
    {
        const std::lock_guard lock(mutex_);
        auto found = files_.find(path);
        if (found != files_.end() && found->second->version == *version &&
            found->second->zoneId == zoneId && found->second->isSettled())
            return found->second;
    }
    auto held = std::make_shared<HeldEventFile>();
    held->version = *version;
    held->zoneId = zoneId;
    held->readAt = system_clock::now();
    read(path, *held);
    // The version read is the one examined before: a file written meanwhile reads as
    // changed the next time.
    const std::lock_guard lock(mutex_);
    files_[path] = held;
    return held;
}

void HeldEventFiles::keepOnly(const std::set<QString>& paths) {
    const std::lock_guard lock(mutex_);
    std::erase_if(files_, [&](const auto& entry) { return !paths.contains(entry.first); });
}

void HeldEventFiles::forget(const QString& path) {
    const std::lock_guard lock(mutex_);
    files_.erase(path);
}

std::size_t HeldEventFiles::size() const {
    const std::lock_guard lock(mutex_);
    return files_.size();
}

} // namespace norvalle
