#include "app/services/VdirCalendarStore.hpp"

#include "app/services/FolderSweep.hpp"
#include "app/services/LeavableQueue.hpp"
#include "app/services/VdirEventId.hpp"
#include "app/services/VdirEventWriter.hpp"
#include "app/services/VdirFolders.hpp"
#include "app/services/VdirReader.hpp"
#include "app/services/VdirWorkerWriting.hpp"
#include "core/base/Diagnostics.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace norvalle {

namespace {

QString cleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// How many names the first calendar's folder tries while others are taken.
constexpr int maximumNameTries = 20;

// A name in the folder, also a link whose target cannot be reached.
bool present(const QString& path) {
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Whether the folder's entries can be read.
bool listable(const QString& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(QFile::encodeName(folder).toStdString(), error);
    return !error;
}

void say(const QString& text) {
    Diagnostics::report("VdirCalendarStore", text.toStdString());
}

// Full access while a root holds a calendar or lists only in part, else denied while a
// root cannot be listed, else not determined. Lists the roots: for the worker.
CalendarAuthorization authorizationOf(const std::vector<QString>& roots) {
    bool anyUnlisted = false;
    for (auto& root : roots) {
        if (!present(root))
            continue;
        try {
            if (!VdirFolders::calendarFolders(root).empty())
                return CalendarAuthorization::fullAccess;
        } catch (const FolderReadCutShort&) {
            // The root lists, if not whole: what it holds is read again until it reads
            // through.
            return CalendarAuthorization::fullAccess;
        } catch (const CalendarStoreError&) {
            anyUnlisted = true;
        }
    }
    return anyUnlisted ? CalendarAuthorization::denied : CalendarAuthorization::notDetermined;
}

// The calendar new events go to: the first that may be written.
std::optional<std::string> firstWritable(const std::vector<StoreCalendar>& calendars) {
    for (auto& calendar : calendars)
        if (calendar.allowsModifications)
            return calendar.id;
    return std::nullopt;
}

// "a, b, c": the names as one line says them.
std::string joinedNames(const std::vector<std::string>& names) {
    std::string line;
    for (const auto& name : names)
        line += (line.empty() ? "" : ", ") + name;
    return line;
}

} // namespace

struct VdirCalendarStore::Answers {
    std::mutex mutex;
    QObject* receiver = nullptr;

    void post(std::function<void()> answer) {
        const std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, std::move(answer), Qt::QueuedConnection);
    }
    void stop() {
        const std::lock_guard lock(mutex);
        receiver = nullptr;
    }
};

VdirCalendarStore::VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone,
                                     Clock& clock, FirstCalendar first, QObject* parent)
    : VdirCalendarStore(std::move(roots), zone, clock, std::move(first), parent, {}) {}

VdirCalendarStore::VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone,
                                     Clock& clock, VdirFolderWatch::AddWatch addWatch)
    : VdirCalendarStore(std::move(roots), zone, clock, {}, nullptr, std::move(addWatch)) {}

VdirCalendarStore::VdirCalendarStore(std::vector<QString> roots, const DeviceZone& zone,
                                     Clock& clock, FirstCalendar first, QObject* parent,
                                     VdirFolderWatch::AddWatch addWatch)
    : QObject(parent), zone_(zone), clock_(clock), first_(std::move(first)),
      reader_(std::make_shared<VdirReader>()), answers_(std::make_shared<Answers>()),
      worker_(std::make_unique<LeavableQueue>()), sweeper_(std::make_unique<LeavableQueue>()),
      sweep_(std::make_shared<FolderSweep>()) {
    answers_->receiver = this;
    VdirFolderWatch::Reports reports;
    reports.changed = [answers = answers_, this](std::vector<QString> paths) {
        answers->post([paths = std::move(paths), this] {
            for (const auto& path : paths)
                noticedAt(path);
        });
    };
    reports.overflowed = [answers = answers_, this] {
        answers->post([this] { noticedAt(std::nullopt); });
    };
    watch_ = std::make_unique<VdirFolderWatch>(std::move(reports), std::move(addWatch));
    for (auto& root : roots)
        roots_.push_back(cleanPath(root));
    // Listing the folders to watch is no work for the window's thread as it starts.
    rewatch();
}

VdirCalendarStore::~VdirCalendarStore() {
    // No answer reaches this store once it is going. The saves and writes still queued
    // are made, a listing still queued is not; the worker is waited for a bounded time,
    // then left to end alone, and so is a sweep, within the same bound: a listing and a
    // sweep under way at a quit are waited for together, not one after the other. The
    // watch is woken and not waited for.
    answers_->stop();
    watch_.reset();
    const auto sweepWaitEnds = std::chrono::steady_clock::now() + LeavableQueue::patience;
    if (auto notDone = worker_->end(); !notDone.empty())
        say("not written, the store ended after " +
            QString::number(LeavableQueue::writesPatience.count()) +
            " ms: " + QString::fromStdString(joinedNames(notDone)));
    sweeper_->end(sweepWaitEnds);
    worker_.reset();
    sweeper_.reset();
}

void VdirCalendarStore::setRoots(std::vector<QString> roots) {
    roots_.clear();
    for (auto& root : roots)
        roots_.push_back(cleanPath(root));
    // What the worker lists now of the roots before is not watched; what changes in the
    // new ones before they are watched is told once they are.
    ++rootsSet_;
    tellNewFolders_ = true;
    rewatch();
}

CalendarAuthorization VdirCalendarStore::authorization() const {
    return authorizationOf(roots_);
}

CalendarAuthorization VdirCalendarStore::authorizationAtStart() const {
    // Reading the access lists the roots: no work for the window's thread as it starts. It
    // runs on the sweep's thread, idle as the store starts, rather than behind the listing
    // of the folders to watch. A home whose calls are slow or stalled holds the first frame
    // no longer than the patience; the first listing of the calendars then gives the access.
    auto access = std::make_shared<std::promise<CalendarAuthorization>>();
    auto read = access->get_future();
    sweeper_->async([access, roots = roots_] { access->set_value(authorizationOf(roots)); });
    if (read.wait_for(startAccessPatience) == std::future_status::ready) {
        try {
            return read.get();
        } catch (const std::future_error&) {
            // The worker ended before it read the access.
        }
    }
    return CalendarAuthorization::notDetermined;
}

void VdirCalendarStore::requestFullAccess(
    std::function<void(std::optional<MadeCalendar>)> answered) {
    std::optional<MadeCalendar> made;
    // Not determined: every root is missing or empty, and none is left unread.
    if (!roots_.empty() && authorization() == CalendarAuthorization::notDetermined) {
        const bool madeRoot = !present(roots_.front()) && makeFirstRoot();
        if (listable(roots_.front()))
            made = makeFirstCalendar();
        // Without its calendar, a root made here goes again: access stays unasked, and
        // the banner that asks for it stays.
        if (!made && madeRoot)
            QDir().rmdir(roots_.front());
        rewatch();
    }
    if (answered)
        answered(std::move(made));
}

std::optional<std::string> VdirCalendarStore::calendarsFolder() const {
    if (roots_.empty())
        return std::nullopt;
    return roots_.front().toStdString();
}

bool VdirCalendarStore::makeFirstRoot() {
    const std::filesystem::path root(QFile::encodeName(roots_.front()).toStdString());
    std::error_code error;
    std::filesystem::create_directories(root.parent_path(), error);
    // Made private from the start: umask can only take bits away.
    if (!error && ::mkdir(root.c_str(), 0700) == 0)
        return true;
    say(roots_.front() + " cannot be made: " +
        QString::fromStdString(error ? error.message() : std::strerror(errno)));
    return false;
}

std::optional<MadeCalendar> VdirCalendarStore::makeFirstCalendar() {
    // A free name: mkdir never takes one that is there, whatever it is.
    QString folder;
    for (int n = 1;; ++n) {
        folder = roots_.front() + "/personal" + (n == 1 ? QString() : "-" + QString::number(n));
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            break;
        if (errno != EEXIST || n == maximumNameTries) {
            say(folder + " cannot be made: " + QString::fromUtf8(std::strerror(errno)));
            return std::nullopt;
        }
    }
    auto writeLine = [](const QString& path, const std::string& text) {
        return text.empty() || VdirEventWriter::writeWhole(path, text + "\n");
    };
    if (writeLine(folder + "/displayname", first_.title) &&
        writeLine(folder + "/color", first_.color))
        // Titled as the calendars are read back.
        return MadeCalendar{VdirFolders::title(folder), folder.toStdString()};
    QDir(folder).removeRecursively();
    return std::nullopt;
}

std::vector<StoreSource> VdirCalendarStore::sources() const {
    return reader_->sources(roots_);
}

std::vector<StoreCalendar> VdirCalendarStore::calendars() const {
    return reader_->calendars(roots_);
}

std::optional<std::string> VdirCalendarStore::defaultCalendarId() const {
    return firstWritable(calendars());
}

void VdirCalendarStore::listCalendars(std::function<void(StoreCalendars)> listed) {
    ++listingsUnderWay_;
    auto answer = [answers = answers_, listed = std::move(listed), this](StoreCalendars read) {
        answers->post([listed, read = std::move(read), this] {
            --listingsUnderWay_;
            listed(read);
        });
    };
    worker_->async([reader = reader_, roots = roots_, answer = std::move(answer)] {
        StoreCalendars read;
        try {
            read.sources = reader->sources(roots);
            read.calendars = reader->calendars(roots);
            read.defaultCalendarId = firstWritable(read.calendars);
        } catch (const CalendarStoreError& error) {
            read = StoreCalendars{};
            read.problem = error.what();
        }
        read.authorization = authorizationOf(roots);
        answer(std::move(read));
    });
}

std::vector<StoreEvent> VdirCalendarStore::events(Instant from, Instant to) const {
    return reader_->list(roots_, from, to, zone_.bridge(), VdirReader::Wait::briefly).events;
}

void VdirCalendarStore::listEvents(Instant from, Instant to,
                                   std::function<void(StoreListing)> listed,
                                   ListingPreparation prepare, ListingCallOff callOff) {
    // The worker owns what it uses: the reader, the roots and the zone as they are now.
    ++listingsUnderWay_;
    auto answer = [answers = answers_, listed, prepare, callOff, this](StoreListing listing) {
        listing = prepared(std::move(listing), prepare);
        // Run on this store's thread, only while the store lives; the listing, thousands
        // of occurrences for a year, is handed over, never copied there.
        answers->post([listed, callOff, listing = std::move(listing), this]() mutable {
            listingsUnderWay_ -= listing.complete ? 1 : 0;
            if (!callOff.isCalledOff())
                listed(std::move(listing));
        });
    };
    // A listing called off ends unanswered, where the worker comes to it or stops it.
    auto calledOff = [answers = answers_, this] { answers->post([this] { --listingsUnderWay_; }); };
    auto readAgain = [answers = answers_, this] { answers->post([this] { readAgainLater(); }); };
    worker_->async([reader = reader_, roots = roots_, zone = zone_.bridge(), from, to, answer,
                    callOff, calledOff, readAgain] {
        if (callOff.isCalledOff()) {
            calledOff();
            return;
        }
        auto listing = reader->list(roots, from, to, zone, VdirReader::Wait::asLongAsItTakes,
                                    answer, VdirReader::Freshness::asNoticed, callOff);
        if (reader->anyFolderCutShort())
            readAgain();
        if (callOff.isCalledOff()) {
            calledOff();
            return;
        }
        answer(std::move(listing));
    });
}

std::vector<StoreEvent> VdirCalendarStore::eventsOf(const std::string& identifier, Instant from,
                                                    Instant to) const {
    auto id = VdirEventId::present(identifier, roots_);
    if (!id)
        return {};
    return reader_->eventsOf(id->path, id->uid, from, to, zone_.bridge(),
                             VdirReader::Wait::briefly);
}

// The occurrence `originalStart` of the event with this identifier, or its first one.
std::optional<StoreEvent>
VdirCalendarStore::lookUp(const std::string& identifier,
                          const std::optional<Instant>& originalStart) const {
    auto id = VdirEventId::present(identifier, roots_);
    if (!id)
        return std::nullopt;
    return reader_->occurrenceOf(id->path, id->uid, originalStart, zone_.bridge(),
                                 VdirReader::Wait::briefly);
}

std::optional<StoreEvent> VdirCalendarStore::event(const std::string& identifier) const {
    return lookUp(identifier, std::nullopt);
}

std::vector<StoreEvent>
VdirCalendarStore::eventsWithExternalId(const std::string& externalId) const {
    return reader_->eventsWithUid(roots_, externalId, zone_.bridge(), VdirReader::Wait::briefly);
}

bool VdirCalendarStore::refresh(StoreEvent& event) const {
    if (!event.eventIdentifier)
        return false;
    auto found = lookUp(*event.eventIdentifier, event.occurrenceDate);
    if (!found)
        return false;
    event = *found;
    return true;
}

VdirEventWriter VdirCalendarStore::writer() const {
    return VdirEventWriter(reader_, roots_, zone_.bridge());
}

std::vector<LiveAnswer>
VdirCalendarStore::liveAnswers(const std::vector<LiveQuestion>& questions) const {
    return reader_->look(roots_, questions, zone_.bridge(), VdirReader::Wait::briefly);
}

void VdirCalendarStore::lookLive(std::vector<LiveQuestion> questions,
                                 std::function<void(std::vector<LiveAnswer>)> looked) {
    ++listingsUnderWay_;
    auto answer = [answers = answers_, looked = std::move(looked),
                   this](std::vector<LiveAnswer> found) {
        answers->post([looked, found = std::move(found), this]() mutable {
            --listingsUnderWay_;
            looked(std::move(found));
        });
    };
    worker_->async([reader = reader_, roots = roots_, zone = zone_.bridge(),
                    questions = std::move(questions), answer = std::move(answer)] {
        answer(reader->look(roots, questions, zone, VdirReader::Wait::asLongAsItTakes));
    });
}

bool VdirCalendarStore::save(StoreEvent& event, EventSpan span) {
    const VdirEventWriter saving = writer();
    const bool done = saving.save(event, span);
    failedWriteErrno_ = done ? 0 : saving.failedErrno();
    if (done)
        wrote();
    return done;
}

void VdirCalendarStore::requestSave(StoreEvent event, EventSpan span,
                                    std::function<void(std::optional<StoreEvent>)> saved) {
    // The file is read, split, checked and written on the worker, which owns what it
    // uses: a file of megabytes of attachments costs this thread nothing.
    ++listingsUnderWay_;
    auto what = "the save of " + event.eventIdentifier.value_or(
                                     "a new event in " + event.calendarId.value_or("no calendar"));
    worker_->asyncWrite(std::move(what),
                        [writer = writer(), event = std::move(event), span, answers = answers_,
                         saved = std::move(saved), this]() mutable {
                            const bool done = writer.save(event, span);
                            const int failedErrno = done ? 0 : writer.failedErrno();
                            answers->post([done, failedErrno, event = std::move(event),
                                           saved = std::move(saved), this] {
                                --listingsUnderWay_;
                                failedWriteErrno_ = failedErrno;
                                if (done)
                                    wrote();
                                saved(done ? std::optional(event) : std::nullopt);
                            });
                        });
}

void VdirCalendarStore::requestWrites(std::function<void(StoreWriting&)> writes,
                                      std::function<void()> done) {
    ++listingsUnderWay_;
    worker_->asyncWrite("the writes of a calendar pass",
                        [writing = VdirWorkerWriting(reader_, roots_, zone_.bridge()),
                         writes = std::move(writes), answers = answers_, done = std::move(done),
                         this]() mutable {
                            writes(writing);
                            answers->post([wrote = writing.wrote(), done = std::move(done), this] {
                                --listingsUnderWay_;
                                if (wrote)
                                    this->wrote();
                                done();
                            });
                        });
}

bool VdirCalendarStore::remove(const StoreEvent& event, EventSpan span) {
    const VdirEventWriter removing = writer();
    const bool done = removing.remove(event, span);
    failedWriteErrno_ = done ? 0 : removing.failedErrno();
    if (done)
        wrote();
    return done;
}

// What cannot be listed is said by the listings of events and calendars, not here.
VdirFolderWatch::Folders VdirCalendarStore::foldersToWatch(const VdirReader& reader,
                                                           const std::vector<QString>& roots) {
    VdirFolderWatch::Folders folders;
    for (auto& root : roots) {
        if (!QFileInfo(root).isDir())
            continue;
        folders.roots.push_back(root);
        try {
            bool whole = true;
            for (auto& calendar : reader.calendarsKeptOf(root, whole))
                folders.calendars.push_back(QString::fromStdString(calendar.id));
        } catch (const CalendarStoreError&) {
        }
    }
    return folders;
}

void VdirCalendarStore::rewatch() {
    if (std::exchange(rewatchUnderWay_, true)) {
        rewatchAgain_ = true;
        return;
    }
    // Under way until the watch has answered.
    ++listingsUnderWay_;
    worker_->async([answers = answers_, reader = reader_, roots = roots_, rootsSet = rootsSet_,
                    this] {
        answers->post([folders = foldersToWatch(*reader, roots), rootsSet, this]() mutable {
            rewatchUnderWay_ = false;
            if (rootsSet == rootsSet_) {
                folders.tellNew = std::exchange(tellNewFolders_, true);
                watch_->watchOnly(std::move(folders),
                                  [answers = answers_, this](VdirFolderWatch::Unwatchable failed) {
                                      answers->post([failed = std::move(failed), this]() mutable {
                                          watched(std::move(failed));
                                      });
                                  });
            } else {
                --listingsUnderWay_;
            }
            if (std::exchange(rewatchAgain_, false))
                rewatch();
        });
    });
}

void VdirCalendarStore::watched(VdirFolderWatch::Unwatchable unwatchable) {
    bool anyNew = false;
    for (const auto& [folder, error] : unwatchable) {
        if (unwatchable_.contains(folder))
            continue;
        anyNew = true;
        say(folder + " cannot be watched (" + QString::fromUtf8(std::strerror(error)) +
            "): its changes are looked for every " +
            QString::number(std::chrono::duration_cast<std::chrono::seconds>(sweepEvery).count()) +
            " s or more");
    }
    unwatchable_ = std::move(unwatchable);
    // The first look at a folder, which the sweeps after it compare with, is taken at once
    // and counts as part of watching it.
    if (anyNew)
        ++firstLooksWaiting_;
    else
        --listingsUnderWay_;
    sweepWhileUnwatched();
}

std::vector<QString> VdirCalendarStore::unwatchedFolders() const {
    std::vector<QString> folders;
    for (const auto& [folder, error] : unwatchable_)
        folders.push_back(folder);
    return folders;
}

void VdirCalendarStore::sweepWhileUnwatched() {
    if (sweepUnderWay_)
        return;
    if (unwatchable_.empty()) {
        sweepWait_.cancel();
        listingsUnderWay_ -= std::exchange(firstLooksWaiting_, 0);
    } else if (firstLooksWaiting_ > 0) {
        sweepWait_.cancel();
        sweep();
    } else if (!sweepWait_.isActive()) {
        sweepWait_ = clock_.startTimerAfter(sweepPause_, [this] { sweep(); });
    }
}

void VdirCalendarStore::sweep() {
    sweepUnderWay_ = true;
    const int firstLooks = std::exchange(firstLooksWaiting_, 0);
    sweeper_->async(
        [answers = answers_, sweep = sweep_, folders = unwatchedFolders(), firstLooks, this] {
            const auto started = std::chrono::steady_clock::now();
            auto changed = sweep->changedAmong(folders);
            const auto took = std::chrono::steady_clock::now() - started;
            answers->post([changed = std::move(changed), took, firstLooks, this] {
                sweepUnderWay_ = false;
                listingsUnderWay_ -= firstLooks;
                // Never more than a small part of one processor, however many files there are.
                sweepPause_ = std::max<BootClock::duration>(
                    sweepEvery, std::chrono::duration_cast<BootClock::duration>(took * sweepShare));
                for (const auto& folder : changed)
                    noticedAt(folder);
                sweepWhileUnwatched();
            });
        });
}

void VdirCalendarStore::noticedAt(const std::optional<QString>& path) {
    ++changesNoticed_;
    reader_->noteChange(path);
    noticed();
}

void VdirCalendarStore::wrote() {
    reader_->noteChange(std::nullopt);
    changed();
}

void VdirCalendarStore::noticed() {
    const auto now = clock_.bootNow();
    if (!firstNotice_)
        firstNotice_ = now;
    const auto due = std::min(now + noticeQuiet, *firstNotice_ + noticeBurst);
    noticeWait_ = clock_.startTimer(due, [this] { tellNotices(); });
}

void VdirCalendarStore::tellNotices() {
    firstNotice_.reset();
    changed();
}

void VdirCalendarStore::readAgainLater() {
    if (!readAgainWait_.isActive())
        readAgainWait_ = clock_.startTimerAfter(readAgainAfter, [this] { changed(); });
}

void VdirCalendarStore::changed() {
    rewatch();
    if (handler_)
        handler_();
}

} // namespace norvalle
