#include "app/services/IndexedEventFiles.hpp"

#include "app/storage/LeftoverTemporaryFiles.hpp"

#include <QFile>
#include <algorithm>

namespace norvalle {

namespace {

// The files the store writes in a calendar folder: its events, and the title and colour
// of a calendar it makes.
bool isWrittenInCalendars(std::string_view name) {
    return (name.size() > 4 && name.front() != '.' && name.ends_with(".ics")) ||
           name == "displayname" || name == "color";
}

QString pathIn(const QString& folder, const QString& name) {
    return folder + "/" + name;
}

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf('/'));
}

} // namespace

std::optional<std::vector<StoreCalendar>>
IndexedEventFiles::calendars(const std::vector<QString>& roots) const {
    const std::lock_guard lock(mutex_);
    if (calendarRoots_ != roots)
        return std::nullopt;
    return calendars_;
}

void IndexedEventFiles::holdCalendars(const std::vector<QString>& roots,
                                      std::vector<StoreCalendar> calendars) {
    const std::lock_guard lock(mutex_);
    calendarRoots_ = roots;
    calendars_ = std::move(calendars);
}

void IndexedEventFiles::noteChange(const std::optional<QString>& path) {
    const std::lock_guard lock(mutex_);
    // A folder's title and colour are files of its own: any change may touch the calendars.
    calendarRoots_.reset();
    if (!path) {
        for (auto& [folder, held] : folders_)
            held.stale = true;
        return;
    }
    // The folder itself, the folder of a file, and every folder of a root (one made again
    // under the same name is another folder).
    const QString within = *path + "/";
    for (auto& [folder, held] : folders_)
        if (folder == *path || folder == folderOf(*path) || folder.startsWith(within))
            held.stale = true;
}

void IndexedEventFiles::forget(Folder& held) {
    for (auto& [path, entry] : held.files) {
        setHeld(path, entry, nullptr);
        files_.forget(path);
    }
}

void IndexedEventFiles::setHeld(const QString& path, std::shared_ptr<HeldEventFile>& entry,
                                std::shared_ptr<HeldEventFile> held) {
    if (entry) {
        index_.drop(path, *entry);
        versions_.drop(path, *entry);
    }
    entry = std::move(held);
    if (entry) {
        index_.put(path, *entry);
        versions_.put(path, *entry);
    }
}

std::set<std::string> IndexedEventFiles::supersededIn(const QString& path,
                                                      const HeldEventFile& held) const {
    const std::lock_guard lock(mutex_);
    return versions_.supersededIn(path, held);
}

bool IndexedEventFiles::anyCutShort() const {
    const std::lock_guard lock(mutex_);
    return std::any_of(folders_.begin(), folders_.end(),
                       [](const auto& folder) { return folder.second.cutShort; });
}

std::vector<IndexedEventFiles::ToRead> IndexedEventFiles::applyScan(const QString& folder,
                                                                    const EventFolderScan& scan) {
    auto& held = folders_[folder];
    std::vector<ToRead> toRead;
    std::map<QString, std::shared_ptr<HeldEventFile>> now;
    for (const auto& [name, version] : scan) {
        const auto path = pathIn(folder, name);
        auto found = held.files.find(path);
        // A reading made within the clock's granularity of the file's time may be of an
        // earlier write than the one now there, with the same size and time: read again.
        if (found != held.files.end() && !found->second->isStandIn && version &&
            found->second->version == *version && found->second->isSettled()) {
            now.insert(held.files.extract(found));
            continue;
        }
        toRead.push_back({folder, path, version});
    }
    // What is left went, or is read again.
    forget(held);
    held.files = std::move(now);
    return toRead;
}

std::vector<IndexedEventFiles::HeldFile>
IndexedEventFiles::overlapping(const std::vector<StoreCalendar>& calendars, Instant from,
                               Instant to, const std::string& zoneId, const ReadAll& readAll,
                               const Say& say) {
    std::vector<QString> listed;
    for (const auto& calendar : calendars)
        listed.push_back(QString::fromStdString(calendar.id));
    std::vector<QString> toScan;
    std::vector<ToRead> toRead;
    {
        const std::lock_guard lock(mutex_);
        if (zoneId != zoneId_) {
            for (auto& [folder, held] : folders_)
                forget(held);
            folders_.clear();
            zoneId_ = zoneId;
        }
        const std::set<QString> wanted(listed.begin(), listed.end());
        for (auto at = folders_.begin(); at != folders_.end();) {
            if (wanted.contains(at->first)) {
                ++at;
                continue;
            }
            forget(at->second);
            at = folders_.erase(at);
        }
        for (const auto& folder : listed) {
            auto& held = folders_[folder];
            if (std::exchange(held.stale, false)) {
                toScan.push_back(folder);
                continue;
            }
            // Read too close to a change, or not read: examined again.
            for (auto& [path, entry] : held.files)
                if (entry->isStandIn || !entry->isSettled())
                    toRead.push_back({folder, path, entry->version});
        }
    }
    std::set<QString> unlisted;
    for (const auto& folder : toScan) {
        removeLeftoversOnce(folder, say);
        try {
            auto scan = scan_(folder);
            const std::lock_guard lock(mutex_);
            auto more = applyScan(folder, scan);
            folders_[folder].cutShort = false;
            std::move(more.begin(), more.end(), std::back_inserter(toRead));
        } catch (const FolderReadCutShort& error) {
            // Not the whole folder: the files after the failure would read as gone. What
            // is held stays listed until a scan reads the folder through.
            say(folder, QString::fromUtf8(error.what()));
            const std::lock_guard lock(mutex_);
            folders_[folder].stale = true;
            folders_[folder].cutShort = true;
        } catch (const CalendarStoreError& error) {
            unlisted.insert(folder);
            say(folder, QString::fromUtf8(error.what()));
            const std::lock_guard lock(mutex_);
            folders_[folder].stale = true;
        }
    }
    std::vector<QString> paths;
    for (const auto& file : toRead)
        paths.push_back(file.path);
    auto readings = readAll(paths);
    const std::lock_guard lock(mutex_);
    for (std::size_t index = 0; index < toRead.size(); ++index) {
        auto& file = toRead[index];
        auto& reading = readings[index];
        // Indexed under the key, which stays where it is while the file is held.
        auto entry = folders_[file.folder].files.try_emplace(file.path).first;
        if (!reading.held) {
            say(file.path, reading.problem);
            reading.held = std::make_shared<HeldEventFile>();
            reading.held->version = file.examined.value_or(EventFileVersion{});
            reading.held->isStandIn = true;
        }
        setHeld(entry->first, entry->second, std::move(reading.held));
    }
    // The files of each calendar in its order, as a listing of every file gives them.
    std::map<QString, std::size_t> order;
    for (std::size_t index = 0; index < listed.size(); ++index)
        if (!unlisted.contains(listed[index]))
            order.emplace(listed[index], index);
    std::vector<std::pair<std::size_t, HeldFile>> found;
    for (const auto& path : index_.overlapping(from, to)) {
        const auto folder = folderOf(path);
        auto at = order.find(folder);
        if (at == order.end())
            continue;
        const auto& files = folders_[folder].files;
        auto entry = files.find(path);
        if (entry != files.end())
            found.push_back({at->second, {path, entry->second}});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HeldFile> files;
    for (auto& [index, file] : found)
        files.push_back(std::move(file));
    return files;
}

void IndexedEventFiles::removeLeftoversOnce(const QString& folder, const Say& say) {
    {
        const std::lock_guard lock(mutex_);
        if (!leftoversRemoved_.insert(folder).second)
            return;
    }
    const auto removed = LeftoverTemporaryFiles::remove(QFile::encodeName(folder).toStdString(),
                                                        isWrittenInCalendars);
    if (removed > 0)
        say(folder, folder + " held " + QString::number(removed) +
                        " hidden files that interrupted writes left; they are removed");
}

} // namespace norvalle
