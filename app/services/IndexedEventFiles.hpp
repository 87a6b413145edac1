#pragma once

#include "app/clock/Instant.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/EventFolderScan.hpp"
#include "app/services/EventTimeIndex.hpp"
#include "app/services/HeldEventFiles.hpp"
#include "app/services/SeriesVersions.hpp"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace norvalle {

// What the listings of a store hold of its calendars between changes: the calendars, the
// event files of each calendar folder with the version each was read at, and the files
// by the times of their events (EventTimeIndex). A listing looks again only at what it was
// told changed (noteChange) or never looked at: a calendar folder is then read in one
// pass, and only its new and changed files are read; a file read within the clock's
// granularity of its last change, or that could not be read, is examined again at each
// listing. Otherwise a listing touches no file. The first listing of a folder in a run
// removes the hidden files that writes killed before their rename left in it
// (LeftoverTemporaryFiles). Safe to use from any thread; the folders are read and the
// files parsed outside its lock.
class IndexedEventFiles {
public:
    // The reading of a file as it is now, or why it could not be read.
    struct Reading {
        std::shared_ptr<HeldEventFile> held;
        QString problem;
    };
    // Reads each of the files, in their order.
    using ReadAll = std::function<std::vector<Reading>(const std::vector<QString>& paths)>;
    // Says a problem with a file or folder, once for each version of it.
    using Say = std::function<void(const QString& path, const QString& line)>;
    // A file of a listing and its reading.
    using HeldFile = std::pair<QString, std::shared_ptr<HeldEventFile>>;

    // Reads a calendar folder's entries in one pass (see scanEventFolder).
    using Scan = std::function<EventFolderScan(const QString& folder)>;

    // `files` are let go of as their files go.
    explicit IndexedEventFiles(
        HeldEventFiles& files,
        Scan scan = [](const QString& folder) { return scanEventFolder(folder); })
        : files_(files), scan_(std::move(scan)) {}

    // The calendars held for these roots; none when they are to be read again.
    std::optional<std::vector<StoreCalendar>> calendars(const std::vector<QString>& roots) const;
    void holdCalendars(const std::vector<QString>& roots, std::vector<StoreCalendar> calendars);

    // The files of `calendars` whose events can overlap [from, to), in the calendars'
    // order and each calendar's by name, brought up to date first with `readAll`. A calendar folder
    // that cannot be read gives none and is read again at the next listing; one whose reading
    // failed part-way gives the files held for it as they were, and is read again at the
    // next listing. Floating and whole-day
    // times are read in the zone `zoneId`.
    std::vector<HeldFile> overlapping(const std::vector<StoreCalendar>& calendars, Instant from,
                                      Instant to, const std::string& zoneId, const ReadAll& readAll,
                                      const Say& say);

    // The UIDs whose series in the held file at `path` a newer version in another file of
    // its calendar supersedes (SeriesVersions).
    std::set<std::string> supersededIn(const QString& path, const HeldEventFile& held) const;

    // Something changed at `path`: a calendar folder, a file in one, or a root; all of
    // what is held when none is named.
    void noteChange(const std::optional<QString>& path);
    // Whether the last scan of a calendar folder held failed part-way.
    bool anyCutShort() const;

private:
    struct Folder {
        // Each file's reading by path, whose text the held files and the index share; a
        // file that could not be read has a stand-in (HeldEventFile::unread).
        std::map<QString, std::shared_ptr<HeldEventFile>> files;
        bool stale = true;
        // Its last scan failed part-way.
        bool cutShort = false;
    };
    // A file to read.
    struct ToRead {
        QString folder;
        QString path;
        std::optional<EventFileVersion> examined;
    };

    // Under the lock.
    void forget(Folder& held);
    void setHeld(const QString& path, std::shared_ptr<HeldEventFile>& entry,
                 std::shared_ptr<HeldEventFile> held);
    std::vector<ToRead> applyScan(const QString& folder, const EventFolderScan& scan);
    // Outside the lock, once a run for each folder.
    void removeLeftoversOnce(const QString& folder, const Say& say);

    HeldEventFiles& files_;
    Scan scan_;
    mutable std::mutex mutex_;
    std::string zoneId_;
    std::map<QString, Folder> folders_;
    EventTimeIndex index_;
    SeriesVersions versions_;
    std::optional<std::vector<QString>> calendarRoots_;
    std::vector<StoreCalendar> calendars_;
    std::set<QString> leftoversRemoved_;
};

} // namespace norvalle
