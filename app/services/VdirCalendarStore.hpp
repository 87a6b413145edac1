#pragma once

#include "app/clock/Clock.hpp"
#include "app/clock/DeviceZone.hpp"
#include "app/services/CalendarStore.hpp"
#include "app/services/FirstCalendar.hpp"
#include "app/services/VdirFolderWatch.hpp"

#include <QObject>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvalle {

class FolderSweep;
class LeavableQueue;
class VdirEventWriter;
class VdirReader;
struct VdirEventId;

// Calendars kept as vdir folders: each root folder is an account, each of its
// sub-folders a calendar (titled by its "displayname" file, coloured by its "color"
// file), each .ics file in it one event. A calendar is writable when its folder is.
// Event identifiers are file paths (with the UID for a file that holds several
// events); an occurrence is told apart by its original start. Files that do not read as
// an event, FIFOs, devices and files above a sane size are skipped with a diagnostic
// line and never written; a write to a file of several events changes only its own
// event's components. One event gives at most IcsEvent::occurrenceCap occurrences
// per window, the rest skipped with a diagnostic line, and a listing follows repeating
// rules within one budget of steps (see VdirReader). Change notices come from one watch
// per folder (VdirFolderWatch, on a thread of its own), whose events name the files that
// changed, gathered: one notice once they have been quiet for a moment, so that a sync
// rewriting hundreds of files is one change; and at once after each own write. Floating
// and whole-day times are read and written in the device's zone as it is at each call.
//
// A root or calendar folder whose listing fails part-way keeps what was held of it, the
// cause said once, and a listing that met one is followed by a change told
// `readAgainAfter` later, until a listing reads every folder through.
//
// Each event file is parsed once per version and kept (VdirReader). `listEvents` reads
// again only what the watches told of, or what a sweep found in the folders that cannot be
// watched; the other reads examine each file they read. `listEvents` and
// `listCalendars` list on a worker thread of the store's own and answer from the event
// loop; so does the listing of what to watch, as the store starts and after a change,
// and `requestSave`, which reads, splits, checks and writes the file there
// (VdirEventWriter), and `requestWrites`. The other reads run on the caller's thread from the files
// held, waiting only briefly for a file the worker is reading (they then say the store could not
// look). At its end the store makes the saves and writes still queued and drops the listings, waits
// a bounded time for the worker (LeavableQueue), names on one diagnostic line the writes it
// could not wait for, and leaves a listing stuck in a file behind.
//
// Access follows the calendars in the roots: full access while a root holds one or its
// listing fails part-way, else denied while a root is there that cannot be listed (it may
// hold some), else not determined: roots that are missing or empty, as khal and
// vdirsyncer leave them before their first sync, hold nothing to read or write into. A
// vdir folder does not tell whether something syncs it, so every root counts as a synced
// account. Asking for access while it is not determined makes a calendar in the first
// root, so that events have a place to go at once.
class VdirCalendarStore : public QObject, public CalendarStore {
public:
    // A change in the folders is told once they have been quiet this long, and at most
    // `noticeBurst` after the first change of a burst.
    static constexpr std::chrono::milliseconds noticeQuiet{300};
    static constexpr std::chrono::milliseconds noticeBurst{2000};
    // The folders that cannot be watched are swept for changes this often, or less often
    // where a sweep would take more than a twentieth of the time between sweeps.
    static constexpr std::chrono::milliseconds sweepEvery{noticeBurst};
    static constexpr int sweepShare = 20;
    // A listing that could not read a folder through (its listing failed part-way) is told
    // as a change after this, so that the folder is read again, until one reads it through.
    static constexpr std::chrono::milliseconds readAgainAfter{5000};
    // How long the access as the store starts is waited for: a home whose calls take 20 ms
    // answers within it for a dozen calendars, so that the first frame says the access as
    // it is, and a hung one holds the start no longer.
    static constexpr std::chrono::milliseconds startAccessPatience{500};

    // The zone and the clock, whose timers gather the change notices, must outlive the
    // store. `first` describes the calendar the access request makes.
    VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone, Clock& clock,
                      FirstCalendar first = {}, QObject* parent = nullptr);
    // As above, with the folders' watches added by `addWatch` in place of
    // inotify_add_watch: it fails as a full watch table or a file system that refuses does.
    VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone, Clock& clock,
                      VdirFolderWatch::AddWatch addWatch);
    ~VdirCalendarStore() override;

    // Reads the calendars of these roots from now on, their folders watched once the
    // worker has listed them; each folder watched anew is then told as changed, for what
    // changed in it meanwhile.
    void setRoots(std::vector<QString> roots);

    CalendarAuthorization authorization() const override;
    // Read off the caller's thread, waited for up to `startAccessPatience`.
    CalendarAuthorization authorizationAtStart() const override;
    // While access is not determined, makes the first root when it is missing (mode
    // 0700, its parents as needed) and a calendar in it (mode 0700, with its title and
    // colour files); a root made by this request is taken away again when its calendar
    // cannot be made, so access stays as it was. Failures are said on the diagnostic
    // line. Then answers, with the calendar made. Calendars and roots that exist are
    // never changed.
    void requestFullAccess(std::function<void(std::optional<MadeCalendar>)> answered) override;
    // The first root.
    std::optional<std::string> calendarsFolder() const override;
    std::vector<StoreSource> sources() const override;
    std::vector<StoreCalendar> calendars() const override;
    std::optional<std::string> defaultCalendarId() const override;
    void listCalendars(std::function<void(StoreCalendars)> listed) override;
    std::vector<StoreEvent> events(Instant from, Instant to) const override;
    // A listing called off before the worker comes to it is not made; one under way stops
    // at its next file.
    void listEvents(Instant from, Instant to, std::function<void(StoreListing)> listed,
                    ListingPreparation prepare = {}, ListingCallOff callOff = {}) override;
    std::vector<StoreEvent> eventsOf(const std::string& identifier, Instant from,
                                     Instant to) const override;
    std::optional<StoreEvent> event(const std::string& identifier) const override;
    // The store's event lookup shares its name with QObject's event handler: keep both.
    using QObject::event;
    std::vector<StoreEvent> eventsWithExternalId(const std::string& externalId) const override;
    bool refresh(StoreEvent& event) const override;
    // One listing of the roots' calendars for all the questions, and one walk of the event
    // files for the UIDs of the events not found by their files; a root that cannot be
    // listed leaves unknown only what it could hold (see VdirReader::look).
    std::vector<LiveAnswer> liveAnswers(const std::vector<LiveQuestion>& questions) const override;
    // As liveAnswers, on the worker, answered as listEvents is.
    void lookLive(std::vector<LiveQuestion> questions,
                  std::function<void(std::vector<LiveAnswer>)> looked) override;
    bool save(StoreEvent& event, EventSpan span) override;
    // Saves on the store's worker; counts as a listing under way until it answers.
    void requestSave(StoreEvent event, EventSpan span,
                     std::function<void(std::optional<StoreEvent>)> saved) override;
    bool remove(const StoreEvent& event, EventSpan span) override;
    int failedWriteErrno() const override { return failedWriteErrno_; }
    // Runs the writes on the store's worker (VdirWorkerWriting); counts as a listing
    // under way until it answers, and tells a change then when they wrote.
    void requestWrites(std::function<void(StoreWriting&)> writes,
                       std::function<void()> done) override;
    void setChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    // Listings asked for (of events, of calendars, of the folders to watch until they are
    // watched, or live looks), and saves and writes, whose complete answer has not been
    // given yet.
    int listingsUnderWay() const { return listingsUnderWay_; }
    // Whether changes were noticed in the folders and not told yet.
    bool noticesWaiting() const { return noticeWait_.isActive(); }
    // How many changes were noticed in the folders so far: one for each path the watch
    // or a sweep told of at once, one for an overflow of the watch's events.
    int changesNoticed() const { return changesNoticed_; }
    // The folders that could not be watched, which sweeps look at.
    std::vector<QString> unwatchedFolders() const;

private:
    struct Answers;

    VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone, Clock& clock,
                      FirstCalendar first, QObject* parent, VdirFolderWatch::AddWatch addWatch);

    // What writes the events of the roots as they are now.
    VdirEventWriter writer() const;
    std::optional<StoreEvent> lookUp(const std::string& identifier,
                                     const std::optional<Instant>& originalStart) const;
    // The folders to watch in `roots`: each root that is a folder and its calendars, as
    // `reader` lists them.
    static VdirFolderWatch::Folders foldersToWatch(const VdirReader& reader,
                                                   const std::vector<QString>& roots);
    // A listing met a folder it could not read through: a change is told in a while.
    void readAgainLater();
    // Watches the folders of the roots once the worker has listed them; a folder watched
    // already keeps its watch, which goes on telling of a folder that can no longer be
    // listed.
    void rewatch();
    // The watch's answer: the folders it could not watch, each said once as it becomes
    // so, and swept.
    void watched(VdirFolderWatch::Unwatchable unwatchable);
    // Sweeps the folders that cannot be watched now and then (FolderSweep), on a thread of
    // its own, and tells what it finds as the watch would.
    void sweepWhileUnwatched();
    void sweep();
    // A change at `path`, anywhere when none is named.
    void noticedAt(const std::optional<QString>& path);
    // A change; told on once the changes are quiet.
    void noticed();
    // The store wrote: every folder is looked at again.
    void wrote();
    void tellNotices();
    // The first root, made private to the user; false when it could not be made.
    bool makeFirstRoot();
    // A calendar in the first root as `first_` describes it; none, with nothing left
    // behind, when it could not be made whole.
    std::optional<MadeCalendar> makeFirstCalendar();
    void changed();

    std::vector<QString> roots_;
    const DeviceZone& zone_;
    Clock& clock_;
    FirstCalendar first_;
    // The folders the watch could not watch.
    VdirFolderWatch::Unwatchable unwatchable_;
    // The changes noticed and not yet told: the wait and when the first came.
    Timer noticeWait_;
    std::optional<BootTime> firstNotice_;
    int changesNoticed_ = 0;
    bool rewatchUnderWay_ = false;
    // Whether a folder watched anew is told as changed: from the first watch on, or once
    // the roots are set.
    bool tellNewFolders_ = false;
    Timer sweepWait_;
    Timer readAgainWait_;
    bool sweepUnderWay_ = false;
    // Answers of the watch that named folders not looked at yet: under way until a sweep
    // has looked at them.
    int firstLooksWaiting_ = 0;
    BootClock::duration sweepPause_ = sweepEvery;
    bool rewatchAgain_ = false;
    // How many times the roots were set: a listing of what to watch made for others is
    // let go.
    int rootsSet_ = 0;
    std::function<void()> handler_;
    std::shared_ptr<VdirReader> reader_;
    // Hands the worker's answers to this store's thread while the store lives.
    std::shared_ptr<Answers> answers_;
    std::unique_ptr<LeavableQueue> worker_;
    std::unique_ptr<LeavableQueue> sweeper_;
    std::shared_ptr<FolderSweep> sweep_;
    int listingsUnderWay_ = 0;
    // The errno of the last save or removal answered on this thread (failedWriteErrno).
    int failedWriteErrno_ = 0;
    std::unique_ptr<VdirFolderWatch> watch_;
};

} // namespace norvalle
