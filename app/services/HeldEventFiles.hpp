#pragma once

#include "app/services/IcsFile.hpp"
#include "app/services/SeriesReach.hpp"

#include <QString>
#include <chrono>
#include <cstdint>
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

// What tells one version of a file from the next: a write in place changes its size or
// time, a write by renaming (as calendar programs and the store write) its inode.
struct EventFileVersion {
    std::uintmax_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const EventFileVersion&) const = default;

    // The version of the file at `path` now, links followed; none when there is nothing
    // there to examine.
    static std::optional<EventFileVersion> of(const QString& path);
    // The version of the entry `name` of the open folder `folder` (a descriptor), links
    // followed; `isFolder` tells whether it is a folder.
    static std::optional<EventFileVersion> ofEntry(int folder, const char* name, bool& isFolder);
};

// One version of an event file, read once and kept parsed. libical's components are not
// to be used by two threads at once: whoever reads `file` holds `use`.
struct HeldEventFile {
    EventFileVersion version;
    // The zone floating and whole-day times were read in.
    std::string zoneId;
    std::chrono::system_clock::time_point readAt;
    // None when the file does not read as events (what it holds was said when read), or
    // when it is kept as its `occurrences`; held apart, as most files are kept so.
    std::unique_ptr<IcsFile> file;
    // The occurrences of a file none of whose events repeat, identified, in the order of
    // its events, kept in place of `file`: a few hundred bytes where libical's components
    // take tens of kilobytes, and nothing to work out again for each listing.
    std::optional<std::vector<StoreEvent>> occurrences;
    // Where the occurrences of `file`'s events lie, worked out once as it is read: a
    // listing passes over a series that ended before its window or begins after it.
    SeriesReach reach;
    // The version of each event's series the file holds (IcsEvent::seriesRevision), by
    // UID: of two files of a calendar holding one event, the newer stands (SeriesVersions).
    std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> series;
    // What of the file did not read as events, whole or in part, and why; none when all
    // of it reads. An event asked for there is not known to be absent.
    std::optional<std::string> unread;

    // A stand-in for a file that could not be read (its version then as examined, or
    // none's): what holds it reads it again.
    bool isStandIn = false;

    std::timed_mutex use;
    // Under `use`: the file's rules ran out of a listing's first share of steps, or of
    // the whole share a file may take; a file whose rules spent a whole share is not
    // walked again until it changes.
    bool slow = false;
    bool spent = false;

    // Whether the reading can be trusted to stand for its version: a file changed within
    // the clock's granularity of the moment it was read may have been written again since
    // with the same size and time.
    bool isSettled() const;
};

// The event files of the calendars, each kept parsed for as long as its version and the
// zone it was read in stay the same, so that a listing opens only the files that
// changed. Safe to use from any thread: the map is locked only to look up and to store,
// never while a file is read.
class HeldEventFiles {
public:
    // Reads a version of a file into `held` (its file or its occurrences, neither when it
    // does not read as events); throws CalendarStoreError when it could not be read.
    using Reader = std::function<void(const QString& path, HeldEventFile& held)>;

    // The file at `path` as it is now: the held reading while it is current, else one made
    // by `read`. Throws CalendarStoreError when the file is gone or cannot be read.
    std::shared_ptr<HeldEventFile> current(const QString& path, const std::string& zoneId,
                                           const Reader& read);
    // Lets go of every file but those of `paths`.
    void keepOnly(const std::set<QString>& paths);
    // Lets go of the file at `path`.
    void forget(const QString& path);
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::map<QString, std::shared_ptr<HeldEventFile>> files_;
};

} // namespace norvalle
