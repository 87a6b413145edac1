#pragma once

#include "app/clock/DayBridge.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/HeldEventFiles.hpp"
#include "app/services/IndexedEventFiles.hpp"
#include "app/services/ListingCallOff.hpp"
#include "app/services/SeriesExpansions.hpp"
#include "app/services/VdirRootCalendars.hpp"

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvalle {

class IcsFile;
class IcsRuleSteps;

// The reading side of the vdir calendar store, shared by the interface thread and the
// store's worker: it keeps each event file parsed per version (HeldEventFiles), lists
// occurrences within one budget of rule steps per listing, and says what it skips once
// per version of a file, a file it cannot read or that went since it was listed
// included, and what it cannot list once per version of the folder. Safe to use from any
// thread.
//
// A listing gives every file a first share of steps; a file that spends it is read
// again after all the others with a whole share, so that a slow file delays only its
// own events. A file that spends a whole share is said once, and its rules are not
// followed again until it changes: its occurrences past the budget are skipped.
class VdirReader {
public:
    // Steps of one listing, over all its files.
    static constexpr std::int64_t listingBudget = 2'000'000;
    // Steps a file takes in a listing's first pass.
    static constexpr std::int64_t firstShare = 10'000;
    // How long a read on the interface thread waits for a file the worker holds.
    static constexpr std::chrono::milliseconds patience{250};

    // How a caller waits for a file that another thread is reading: the worker waits as
    // long as it takes, the interface thread only `patience`.
    enum class Wait { asLongAsItTakes, briefly };

    // How a listing knows what changed: it examines every file, or it looks again only at
    // what it was told changed (noteChange), reading the others from what it holds
    // by time (IndexedEventFiles).
    enum class Freshness { examineEveryFile, asNoticed };

    // Given once the files of a listing that no file held up are listed, before the
    // slow ones are read again; not given when no file was slow.
    using Partial = std::function<void(const StoreListing&)>;

    // Throws CalendarStoreError when a root that is there cannot be listed. A root whose
    // listing fails part-way gives the calendars it read and those of its last whole
    // listing, said once (see VdirRootCalendars).
    std::vector<StoreCalendar> calendars(const std::vector<QString>& roots) const;
    // The calendars of one root, as `calendars` gives them; `whole` tells whether its
    // listing read it through.
    std::vector<StoreCalendar> calendarsKeptOf(const QString& root, bool& whole) const;
    // Whether the last listing of a root or of a calendar folder failed part-way: what it
    // did not read is to be read again.
    bool anyFolderCutShort() const;
    std::vector<StoreSource> sources(const std::vector<QString>& roots) const;

    // Occurrences overlapping [from, to) in the calendars of `roots`, sorted by start,
    // with floating and whole-day times read in `zone`. Once `callOff` is called off it
    // stops before its next file and gives an unfinished listing, which its caller drops.
    StoreListing list(const std::vector<QString>& roots, Instant from, Instant to,
                      const DayBridge& zone, Wait wait, const Partial& partial = {},
                      Freshness freshness = Freshness::examineEveryFile,
                      const ListingCallOff& callOff = {});
    // Something changed at `path` (a root, a calendar folder or a file in one), or
    // anywhere when none is named: listings `asNoticed` look at it again.
    void noteChange(const std::optional<QString>& path);

    // The occurrences overlapping [from, to) of the event `uid` (the file's first when
    // none) of one file.
    std::vector<StoreEvent> eventsOf(const QString& path, const std::optional<std::string>& uid,
                                     Instant from, Instant to, const DayBridge& zone, Wait wait);
    // The occurrence at `originalStart` of the event `uid` of one file, or its first.
    std::optional<StoreEvent> occurrenceOf(const QString& path,
                                           const std::optional<std::string>& uid,
                                           const std::optional<Instant>& originalStart,
                                           const DayBridge& zone, Wait wait);
    // The answers to the questions of a live look (see CalendarStore::liveAnswers) in the
    // calendars of `roots` as they are now: the roots' calendars listed once, each asked
    // event read from its file, and the event files walked once for the UIDs of the
    // events not found so. A root that cannot be listed, or a calendar folder or event
    // file of it that cannot be read, leaves unknown only what it could hold.
    std::vector<LiveAnswer> look(const std::vector<QString>& roots,
                                 const std::vector<LiveQuestion>& questions, const DayBridge& zone,
                                 Wait wait);
    // The first occurrence of the event `uid` in each file of the calendars that holds it.
    std::vector<StoreEvent> eventsWithUid(const std::vector<QString>& roots, const std::string& uid,
                                          const DayBridge& zone, Wait wait);

    // How many times the rules of a file were followed for a listing's window, for the
    // benches and tests that check what is walked again.
    std::uint64_t seriesWalks() const { return seriesWalks_; }

    // The file read anew, with what it skips said once per version; none when it does
    // not read as events. Throws CalendarStoreError when it cannot be read.
    std::optional<IcsFile> read(const QString& path, const DayBridge& zone,
                                bool forWriting = false) const;
    // `event` with the identifiers of its file.
    static StoreEvent identified(StoreEvent event, const QString& path, const IcsFile& file);
    // Says `text` about the file at `path` once for each version of the file.
    void reportOnce(const QString& path, const QString& text) const;

private:
    struct Work;
    // What was said of one file or folder, and of which version (none: it was not there).
    struct Said {
        std::optional<EventFileVersion> version;
        std::set<QString> lines;
    };

    // The event files of some calendars, and whether every calendar could be listed.
    struct EventFiles {
        std::vector<QString> paths;
        bool all = true;
    };

    // The calendars of one root as it lists now; throws CalendarStoreError where it cannot
    // be listed whole.
    static std::vector<StoreCalendar> calendarsOf(const QString& root);
    // The calendars of every root as `calendars` gives them; none where a root cannot be
    // listed, which leaves the store unread as `calendars` does. `listedAll` is false where
    // a root could not be listed or read through. Says what cannot be listed.
    std::vector<StoreCalendar> calendarsOfAll(const std::vector<QString>& roots,
                                              bool& listedAll) const;
    // As calendarsOfAll, held until a change is noted.
    std::vector<StoreCalendar> heldCalendarsOf(const std::vector<QString>& roots);
    // The held reading of every file of the calendars that can be read, in their order.
    std::vector<Work> everyFile(const std::vector<StoreCalendar>& calendars, const DayBridge& zone);
    // The held reading of the files of the calendars whose events can overlap [from, to).
    std::vector<Work> noticedFiles(const std::vector<StoreCalendar>& calendars, Instant from,
                                   Instant to, const DayBridge& zone);
    // Says the calendars whose folders cannot be listed.
    EventFiles eventFilesOf(const std::vector<StoreCalendar>& calendars) const;
    // Says `line` about the file or folder at `path` once for each version of it.
    void sayOnce(const QString& path, const QString& line) const;
    std::shared_ptr<HeldEventFile> held(const QString& path, const DayBridge& zone);
    // The held reading of each of `paths`, or why it cannot be read, in their order.
    std::vector<IndexedEventFiles::Reading> readAll(const std::vector<QString>& paths,
                                                    const DayBridge& zone);
    // The held reading of each of `paths` that can be read, in their order.
    std::vector<Work> heldAll(const std::vector<QString>& paths, const DayBridge& zone);
    // Keeps a file none of whose events repeat as its occurrences, in place of its parse.
    static void keepStill(const QString& path, HeldEventFile& held);
    // The occurrences kept of the event `uid` of such a file, its first event's when none.
    static std::vector<StoreEvent> stillOccurrencesOf(const HeldEventFile& held,
                                                      const std::optional<std::string>& uid);
    // The first occurrence of each event of the file whose UID is among `uids`'s keys;
    // `unread` tells what of the file did not read (see HeldEventFile::unread).
    std::map<std::string, StoreEvent>
    firstOccurrencesIn(const QString& path,
                       const std::map<std::string, std::vector<std::size_t>>& uids,
                       const DayBridge& zone, Wait wait, std::optional<std::string>& unread);
    // The first occurrence of the event `uid` of one file (its first event when none), as
    // occurrenceOf; CalendarStoreError when it is not there while part of the file did
    // not read, which leaves unknown whether it holds the event.
    std::optional<StoreEvent> readOccurrenceOf(const QString& path,
                                               const std::optional<std::string>& uid,
                                               const DayBridge& zone, Wait wait);
    // occurrenceOf in a file held and taken.
    std::optional<StoreEvent> occurrenceIn(const QString& path, const HeldEventFile& held,
                                           const std::optional<std::string>& uid,
                                           const std::optional<Instant>& originalStart) const;
    // The occurrences of the file in [from, to), from the block of its series' expansion
    // held or walked anew (SeriesExpansions) where it can be.
    std::vector<StoreEvent> expand(const QString& path, const std::shared_ptr<HeldEventFile>& held,
                                   Instant from, Instant to, IcsRuleSteps& steps);
    // Follows the rules of the file's events over [from, to); `cut` gets the UIDs of those
    // that gave more than IcsEvent::occurrenceCap occurrences there.
    std::vector<StoreEvent> walkRules(const QString& path, const HeldEventFile& held, Instant from,
                                      Instant to, IcsRuleSteps& steps,
                                      std::vector<std::string>& cut);

    HeldEventFiles files_;
    IndexedEventFiles indexed_{files_};
    mutable VdirRootCalendars roots_;
    SeriesExpansions expansions_;
    std::atomic<std::uint64_t> seriesWalks_ = 0;
    mutable std::mutex saidMutex_;
    mutable std::map<QString, Said> said_;
};

} // namespace norvalle
