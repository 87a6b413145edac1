#include "app/services/HeldEventFiles.hpp"

#include "app/services/CalendarStore.hpp"

#include <QFile>
#include <sys/stat.h>

namespace norvalle {

namespace {

using std::chrono::system_clock;

// A file changed within the clock's granularity of the moment it was read may have been
// written again since with the same size and time: such a reading is not trusted. A
// time far from it, in the past or (on a skewed clock) in the future, is.
constexpr std::chrono::seconds heldFileRacyWindow{2};

bool isTrusted(const HeldEventFile& held) {
    const auto modified =
        system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
            std::chrono::nanoseconds(held.version.modifiedNanoseconds)));
    const auto apart = modified > held.readAt ? modified - held.readAt : held.readAt - modified;
    return apart >= heldFileRacyWindow;
}

} // namespace

std::optional<EventFileVersion> EventFileVersion::of(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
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
            found->second->zoneId == zoneId && isTrusted(*found->second))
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

std::size_t HeldEventFiles::size() const {
    const std::lock_guard lock(mutex_);
    return files_.size();
}

} // namespace norvalle
