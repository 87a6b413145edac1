/*
 * Lists calendar folders, reads the event files in them and answers which occurrences fall in a
 * window or belong to one event. A listing goes from roots to calendars to files. Each file passes
 * through `held`, which keeps either its parse or, when nothing in it repeats, its finished
 * occurrences; `expand` then picks or computes those of the window. Questions about a single file
 * go straight to its held reading. Both ways take the reading's `use` lock through `taken` before
 * rules are followed, and the rules are followed on a counted number of steps.
 */
#include "app/services/VdirReader.hpp"

#include "app/services/IcsFile.hpp"
#include "app/services/IcsInlineAttachments.hpp"
#include "app/services/IcsRuleSteps.hpp"
#include "app/services/OccurrencesApart.hpp"
#include "app/services/SeriesVersions.hpp"
#include "app/services/VdirEventId.hpp"
#include "app/services/VdirFolders.hpp"
#include "core/base/ChunkedWork.hpp"
#include "core/base/Diagnostics.hpp"

#include <QFileInfo>
#include <algorithm>

namespace norvalle {

namespace {

QString readerText(const std::string& text) {
    return QString::fromStdString(text);
}

// Used by both `list` and `occurrenceIn`, so the line is the same text from either and `sayOnce`,
// which compares whole lines, lets it through once.
QString spentStepsText() {
    return "stops following its repeating rules after " + QString::number(IcsRuleSteps::budget) +
           " steps, the starts past them skipped";
}

// Reports without the once-per-version check of `sayOnce`. `list` calls it directly when a file
// could not be taken, so that is said at each listing where it happens.
void readerSays(const QString& text) {
    Diagnostics::report("VdirCalendarStore", text.toStdString());
}

// The file's `use`, taken as the caller may wait; throws when it could not be taken.
std::unique_lock<std::timed_mutex> taken(HeldEventFile& held, const QString& path,
                                         VdirReader::Wait wait) {
    // Built unlocked, so that the wait can be chosen below. The lock is returned to the caller and
    // frees the file when it goes out of scope there.
    std::unique_lock lock(held.use, std::defer_lock);
    if (wait == VdirReader::Wait::asLongAsItTakes)
        lock.lock();
    else if (!lock.try_lock_for(VdirReader::patience))
        throw CalendarStoreError("the file " + path.toStdString() + " is still being read");
    return lock;
}

// Reads `start` without checking it, so each event must have one. The sort is stable: events that
// start together stay in the order of their files, and within a file in the order it gave them.
std::vector<StoreEvent> byStart(std::vector<std::vector<StoreEvent>> perFile) {
    std::vector<StoreEvent> events;
    for (auto& own : perFile)
        std::move(own.begin(), own.end(), std::back_inserter(events));
    std::stable_sort(events.begin(), events.end(),
                     [](auto& a, auto& b) { return *a.start < *b.start; });
    return events;
}

// Where the occurrences of the file's events lie, each event followed with steps of its own.
SeriesReach reachOf(const IcsFile& file) {
    SeriesReach reach{false, std::nullopt, std::nullopt};
    for (auto& reading : file.readings()) {
        if (!reading.event)
            continue;
        IcsRuleSteps steps;
        reach = reach.joining(reading.event->reach(steps));
        // Once the reach is open the loop ends, and the rules of the remaining events are not
        // followed for it.
        if (reach.open)
            break;
    }
    return reach;
}

} // namespace

// One file of a listing and the occurrences it gave.
struct VdirReader::Work {
    QString path;
    // Shared ownership: the reading stays alive for this listing even if `files_` replaces it
    // meanwhile with one of a newer version.
    std::shared_ptr<HeldEventFile> held;
    // Set anew by each walk of the file, so a second walk replaces what the first one gave instead
    // of adding to it.
    std::vector<StoreEvent> events;
    // The events whose series another file of the calendar holds in a newer version.
    std::set<std::string> superseded;
};

std::vector<StoreCalendar> VdirReader::calendarsOf(const QString& root) {
    std::vector<StoreCalendar> found;
    // A configured root that is gone holds no calendars; one that is there must list.
    if (!QFileInfo::exists(root))
        return found;
    for (auto& folder : VdirFolders::calendarFolders(root))
        found.push_back(vdirCalendar(folder, root));
    return found;
}

std::vector<StoreCalendar> VdirReader::calendarsKeptOf(const QString& root, bool& whole) const {
    std::optional<std::string> cutShort;
    auto found = roots_.of(root, cutShort);
    whole = !cutShort;
    if (cutShort)
        sayOnce(root, QString::fromStdString(*cutShort));
    return found;
}

std::vector<StoreCalendar> VdirReader::calendars(const std::vector<QString>& roots) const {
    std::vector<StoreCalendar> found;
    for (auto& root : roots) {
        // Not handed to the caller, who can ask `anyFolderCutShort` afterwards.
        bool whole = true;
        auto own = calendarsKeptOf(root, whole);
        std::move(own.begin(), own.end(), std::back_inserter(found));
    }
    return found;
}

bool VdirReader::anyFolderCutShort() const {
    return roots_.anyCutShort() || indexed_.anyCutShort();
}

std::vector<StoreSource> VdirReader::sources(const std::vector<QString>& roots) const {
    std::vector<StoreSource> found;
    for (auto& root : roots) {
        // A root that is missing or is no folder is left out without an error.
        if (!QFileInfo(root).isDir())
            continue;
        found.push_back({root.toStdString(), VdirFolders::title(root), SourceType::calDAV});
    }
    return found;
}

void VdirReader::reportOnce(const QString& path, const QString& text) const {
    sayOnce(path, path + " " + text);
}

void VdirReader::sayOnce(const QString& path, const QString& line) const {
    // Found before the lock is taken, so that looking at the file does not hold up other threads
    // that have something to say.
    auto version = EventFileVersion::of(path);
    {
        const std::lock_guard lock(saidMutex_);
        // The lines are kept for one version at a time. The same line twice for an unchanged file
        // is said once, as the second insert fails; when the file is saved, the version differs,
        // the set is emptied and the line is said again.
        auto& said = said_[path];
        if (said.version != version)
            said = Said{version, {}};
        if (!said.lines.insert(line).second)
            return;
    }
    // Reported after the lock is released, so `saidMutex_` guards only the map and not the
    // reporting.
    readerSays(line);
}

// Ends in one of three ways: it throws when the file could not be looked at, gives none when the
// file was looked at but holds no readable event, and otherwise gives the parse. Callers rely on
// the difference, as a throw leaves open what the file holds.
std::optional<IcsFile> VdirReader::read(const QString& path, const DayBridge& zone,
                                        bool forWriting) const {
    auto whole = VdirFolders::readWhole(path, VdirFolders::maximumEventFileSize);
    // Gone since it was listed, or there but not readable: the store could not look.
    if (whole.outcome == WholeFile::Outcome::absent ||
        whole.outcome == WholeFile::Outcome::unreadable)
        throw CalendarStoreError("the file " + path.toStdString() + " cannot be read");
    if (whole.outcome == WholeFile::Outcome::refused) {
        reportOnce(path, "skipped, " + readerText(whole.problem));
        return std::nullopt;
    }
    // What libical is given and what is kept: the file without its inline attachments.
    auto withoutAttachments = icsWithoutInlineAttachments(whole.bytes);
    // A reference, not a copy. It points at `whole.bytes` only when no attachments were taken out,
    // and `whole.bytes` is emptied below only when some were, so the text given to the parser is
    // never the emptied one.
    const auto& kept = withoutAttachments ? *withoutAttachments : whole.bytes;
    // A second limit, after the one on the file's own size. It measures the text without
    // attachments even when `forWriting`, although the parser then gets the whole bytes.
    if (kept.size() > VdirFolders::maximumEventTextSize) {
        reportOnce(path, "skipped, it is larger than " +
                             QString::number(VdirFolders::maximumEventTextSize) +
                             " bytes without its inline attachments");
        return std::nullopt;
    }
    // Attachments read only to be left out are let go before the parse.
    if (!forWriting && withoutAttachments)
        whole.bytes = std::string();
    auto file = IcsFile::parse(forWriting ? whole.bytes : kept, zone, forWriting);
    // Asks for the file's first event. If there is one, an unreadable event makes the file "partly
    // skipped"; if there is none, the file is "skipped" and this method gives no parse.
    bool readable = file.event(std::nullopt) != nullptr;
    // With no readings there is no event to carry a reason, so the file's own reason is said.
    if (file.readings().empty())
        reportOnce(path, "skipped, " + readerText(file.reason()));
    // Each event that did not read is reported, but two with the same reason make the same line,
    // which is said once.
    for (auto& reading : file.readings())
        if (!reading.event)
            reportOnce(path,
                       (readable ? "partly skipped, " : "skipped, ") + readerText(reading.reason));
    // One line names the file, however many of its rules or zones are read otherwise.
    if (const auto& cautions = file.cautions(); !cautions.empty())
        reportOnce(path, readerText(cautions.front()) +
                             (cautions.size() > 1
                                  ? QString(" (and %1 more such)").arg(cautions.size() - 1)
                                  : QString()));
    // Each complaint gets its own line, while cautions are folded into one: three of them give the
    // first followed by "(and 2 more such)".
    for (const auto& complaint : file.complaints())
        reportOnce(path, readerText(complaint));
    // Checked last, so that a file without any readable event has its reasons said before it is
    // given up.
    if (!readable)
        return std::nullopt;
    return file;
}

// The UID goes into the identifier only when the file holds something besides it. A file with just
// the event "a" is identified by its path alone; one with "a" and "b" gives the path with "a". The
// calendar id is the folder's absolute path. It asks `file` for this, so the parse must still be
// there when it is called.
StoreEvent VdirReader::identified(StoreEvent event, const QString& path, const IcsFile& file) {
    auto uid = event.externalId.value_or("");
    VdirEventId id{path, file.holdsMoreThan(uid) ? std::optional(uid) : std::nullopt};
    event.eventIdentifier = id.text();
    event.calendarId = QFileInfo(path).absolutePath().toStdString();
    event.isUnchangeable = file.refusesChangesTo(uid);
    return event;
}

std::shared_ptr<HeldEventFile> VdirReader::held(const QString& path, const DayBridge& zone) {
    return files_.current(path, zone.zoneId(), [&](const QString& at, HeldEventFile& held) {
        auto file = read(at, zone);
        // `unread` remembers that something in the file is unknown. `readOccurrenceOf` uses it to
        // tell an event that is not there from one that may sit in the part that did not read.
        if (!file)
            held.unread = "the file " + at.toStdString() + " is skipped, it does not read";
        else if (std::any_of(file->readings().begin(), file->readings().end(),
                             [](auto& reading) { return !reading.event; }))
            held.unread = "the file " + at.toStdString() + " is partly skipped";
        if (file)
            held.file = std::make_unique<IcsFile>(std::move(*file));
        // Gathered before `keepStill`, which may drop the parse that the revisions are read from.
        if (held.file)
            for (const auto& reading : held.file->readings())
                if (reading.event)
                    if (auto revision = reading.event->seriesRevision())
                        held.series.emplace_back(reading.uid, *revision);
        if (held.file)
            keepStill(at, held);
        // A file turned into occurrences has no parse left here and gets no reach. `expand`
        // answers from the occurrences before it would look at the reach.
        if (held.file)
            held.reach = reachOf(*held.file);
    });
}

// Parsing is most of the work of a first listing: the files are read on several threads.
std::vector<IndexedEventFiles::Reading> VdirReader::readAll(const std::vector<QString>& paths,
                                                            const DayBridge& zone) {
    constexpr std::size_t leastFilesPerThread = 64;
    // Sized in advance, one place per path. Each thread writes only the places of its own range,
    // so no lock is needed and the results keep the order of `paths`.
    std::vector<IndexedEventFiles::Reading> found(paths.size());
    ChunkedWork(paths.size(), {}, leastFilesPerThread)
        .run([&](std::size_t, std::size_t, std::size_t begin, std::size_t end) {
            for (auto index = begin; index < end; ++index) {
                // Caught for each file, so that one that cannot be read becomes a `problem` in its
                // place and the rest of the range is still read.
                try {
                    found[index].held = held(paths[index], zone);
                } catch (const CalendarStoreError& error) {
                    found[index].problem = QString::fromUtf8(error.what());
                }
            }
        });
    return found;
}

// What cannot be read is said in the files' order.
std::vector<VdirReader::Work> VdirReader::heldAll(const std::vector<QString>& paths,
                                                  const DayBridge& zone) {
    auto found = readAll(paths, zone);
    std::vector<Work> files;
    SeriesVersions versions;
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (found[index].held) {
            // Must come before the next line, which moves the reading out of `found`.
            versions.put(paths[index], *found[index].held);
            files.push_back({paths[index], std::move(found[index].held), {}, {}});
        } else {
            sayOnce(paths[index], found[index].problem);
        }
    }
    // A loop of its own, since the newer version of a series may be in a later file: what is
    // superseded in the first file is known only after the last one has been put into `versions`.
    for (auto& file : files)
        file.superseded = versions.supersededIn(file.path, *file.held);
    return files;
}

// Afterwards a reading that gave events has either `file` or `occurrences`, not both, and the
// other methods choose their way by which one is set.
void VdirReader::keepStill(const QString& path, HeldEventFile& held) {
    std::vector<StoreEvent> found;
    for (auto& reading : held.file->readings()) {
        if (!reading.event)
            continue;
        // One repeating event is enough to keep the whole file parsed. `held` has not been touched
        // yet, so returning here leaves it as it was.
        if (reading.event->repeats())
            return;
        for (auto& occurrence : reading.event->stillOccurrences())
            found.push_back(identified(occurrence, path, *held.file));
    }
    held.occurrences = std::move(found);
    // Done last, because `identified` needs the parse while the occurrences are gathered.
    held.file.reset();
}

// Tries the cheapest answer first: occurrences kept from a file without repeats, then the reach,
// which can rule the window out, then a block walked earlier, and only then the rules. The caller
// must hold the file's lock and charges what `steps` has taken to its own budget.
std::vector<StoreEvent> VdirReader::expand(const QString& path,
                                           const std::shared_ptr<HeldEventFile>& heldFile,
                                           Instant from, Instant to, IcsRuleSteps& steps) {
    const auto& held = *heldFile;
    std::vector<StoreEvent> found;
    if (held.occurrences) {
        for (auto& occurrence : *held.occurrences)
            if (occurrence.overlaps(from, to))
                found.push_back(occurrence);
        return found;
    }
    if (!held.reach.canOverlap(from, to))
        return found;
    auto block = SeriesExpansions::blockOf(from, to);
    if (block) {
        // Three results: a whole block answers at once; a block known to overflow the occurrence
        // cap goes straight to the window walk below; and no entry means that the block is tried
        // first.
        auto kept = expansions_.find(*block, from, to, path, heldFile);
        if (kept && kept->whole)
            return std::move(kept->events);
        if (!kept) {
            // The whole block, if it can be walked with the steps this window may take;
            // else only the window, as it would be without a block.
            IcsRuleSteps blockSteps(steps.left());
            std::vector<std::string> cut;
            // Counted apart from `steps`, so a block that proves too long leaves the window its
            // full allowance. With 10,000 steps left, a block that spends them all is dropped and
            // the window still has 10,000; a block that needs 3,000 is used and leaves 7,000.
            auto whole = walkRules(path, held, block->from, block->to, blockSteps, cut);
            if (!blockSteps.spent()) {
                if (cut.empty()) {
                    steps.take(blockSteps.taken());
                    for (const auto& occurrence : whole)
                        if (occurrence.overlaps(from, to))
                            found.push_back(occurrence);
                    // Kept only after the window's occurrences are copied out, as `whole` is moved
                    // away here.
                    expansions_.keep(*block, path, heldFile, {true, std::move(whole)});
                    return found;
                }
                // Remembers only that the block overflows, without events, so that the next window
                // in it does not walk the block in vain.
                expansions_.keep(*block, path, heldFile, {false, {}});
            }
        }
    }
    std::vector<std::string> cut;
    found = walkRules(path, held, from, to, steps, cut);
    // Said only for the asked window. A block that overflows says nothing, since the window inside
    // it may still be given whole.
    for (const auto& uid : cut)
        reportOnce(path, "gives more than " + QString::number(IcsEvent::occurrenceCap) +
                             " occurrences of " + readerText(uid) +
                             " in the asked time, the rest skipped");
    return found;
}

// Needs a reading that still has its parse. The events of the file draw on the same `steps` one
// after another, so an early one with long rules leaves less for those behind it.
std::vector<StoreEvent> VdirReader::walkRules(const QString& path, const HeldEventFile& held,
                                              Instant from, Instant to, IcsRuleSteps& steps,
                                              std::vector<std::string>& cut) {
    // Counts walks, not files: when the block is given up and the window walked after it, one call
    // of `expand` adds two.
    ++seriesWalks_;
    std::vector<StoreEvent> found;
    for (auto& reading : held.file->readings()) {
        if (!reading.event)
            continue;
        bool cutShort = false;
        for (auto& occurrence : reading.event->occurrences(from, to, steps, cutShort))
            found.push_back(identified(occurrence, path, *held.file));
        if (cutShort)
            cut.push_back(reading.uid);
    }
    return found;
}

std::vector<StoreCalendar> VdirReader::calendarsOfAll(const std::vector<QString>& roots,
                                                      bool& listedAll) const {
    std::vector<StoreCalendar> calendars;
    listedAll = true;
    for (auto& root : roots) {
        try {
            bool whole = true;
            auto own = calendarsKeptOf(root, whole);
            // Once a root was not read through, a later whole one does not set this back to true.
            listedAll = listedAll && whole;
            std::move(own.begin(), own.end(), std::back_inserter(calendars));
        } catch (const CalendarStoreError& error) {
            sayOnce(root, QString::fromUtf8(error.what()));
            listedAll = false;
            // Drops the calendars already gathered from earlier roots too, so a store with one
            // unlistable root is not shown as if the others were all of it.
            return {};
        }
    }
    return calendars;
}

std::vector<StoreCalendar> VdirReader::heldCalendarsOf(const std::vector<QString>& roots) {
    if (auto held = indexed_.calendars(roots))
        return std::move(*held);
    bool listedAll = true;
    auto calendars = calendarsOfAll(roots, listedAll);
    // A root that cannot be listed is listed again next time.
    if (listedAll)
        indexed_.holdCalendars(roots, calendars);
    return calendars;
}

void VdirReader::noteChange(const std::optional<QString>& path) {
    indexed_.noteChange(path);
}

VdirReader::EventFiles VdirReader::eventFilesOf(const std::vector<StoreCalendar>& calendars) const {
    EventFiles files;
    for (auto& calendar : calendars) {
        try {
            auto own = VdirFolders::eventFiles(readerText(calendar.id));
            std::move(own.begin(), own.end(), std::back_inserter(files.paths));
        } catch (const CalendarStoreError& error) {
            // Unlike a root that fails, a calendar folder that fails costs only its own files. The
            // flag tells `everyFile` that the list has gaps.
            files.all = false;
            sayOnce(readerText(calendar.id), QString::fromUtf8(error.what()));
        }
    }
    return files;
}

std::vector<VdirReader::Work> VdirReader::everyFile(const std::vector<StoreCalendar>& calendars,
                                                    const DayBridge& zone) {
    const auto [paths, listedAll] = eventFilesOf(calendars);
    // Only a complete list may decide what to forget. Otherwise the files of a folder that could
    // not be listed would look gone, and their readings would be dropped and parsed again later.
    if (listedAll)
        files_.keepOnly(std::set<QString>(paths.begin(), paths.end()));
    return heldAll(paths, zone);
}

std::vector<VdirReader::Work> VdirReader::noticedFiles(const std::vector<StoreCalendar>& calendars,
                                                       Instant from, Instant to,
                                                       const DayBridge& zone) {
    std::vector<Work> files;
    // Has the name of the method it wraps, hence the `this->` inside.
    auto readAll = [&](const std::vector<QString>& paths) { return this->readAll(paths, zone); };
    auto say = [&](const QString& path, const QString& line) { sayOnce(path, line); };
    for (auto& [path, held] :
         indexed_.overlapping(calendars, from, to, zone.zoneId(), readAll, say)) {
        // Asked of the index rather than worked out from these files, because the newer version of
        // a series may be in a file that does not overlap the window and so is not among them. It
        // also has to come before `path` and `held` are moved.
        auto superseded = indexed_.supersededIn(path, *held);
        files.push_back({std::move(path), std::move(held), {}, std::move(superseded)});
    }
    return files;
}

StoreListing VdirReader::list(const std::vector<QString>& roots, Instant from, Instant to,
                              const DayBridge& zone, Wait wait, const Partial& partial,
                              Freshness freshness, const ListingCallOff& callOff) {
    StoreListing listing;
    bool listedAll = true;
    listing.calendars = freshness == Freshness::asNoticed ? heldCalendarsOf(roots)
                                                          : calendarsOfAll(roots, listedAll);
    std::vector<Work> files;
    for (auto& each : freshness == Freshness::asNoticed
                          ? noticedFiles(listing.calendars, from, to, zone)
                          : everyFile(listing.calendars, zone))
        if (each.held->file || each.held->occurrences)
            files.push_back(std::move(each));

    // Shared by both passes and by all files. At 10,000 steps each, 200 files that spend their
    // first share use up the 2,000,000, and the second pass then has nothing to give.
    std::int64_t left = listingBudget;
    // Expands one file with at most `share` steps; whether it spent them.
    auto walk = [&](Work& work, std::int64_t share) {
        auto lock = taken(*work.held, work.path, wait);
        // A spent file gets no steps but is still expanded, for what it can give without following
        // rules.
        IcsRuleSteps steps(work.held->spent ? 0 : std::min(share, left));
        work.events = expand(work.path, work.held, from, to, steps);
        if (!work.superseded.empty())
            std::erase_if(work.events, [&](const StoreEvent& event) {
                return work.superseded.contains(event.externalId.value_or(""));
            });
        // Reached only when the file was taken and expanded. If the wait ran out, `taken` has
        // thrown, nothing is charged and the earlier `events` stay.
        left -= steps.taken();
        return steps.spent();
    };
    // Points into `files`, which must not grow or be reordered from here on.
    std::vector<Work*> slow;
    for (auto& work : files) {
        if (callOff.isCalledOff())
            return listing;
        try {
            // A file known to be slow gives its other occurrences now, its rules later.
            bool knownSlow = work.held->slow && !work.held->spent;
            // A file already marked spent is not put in line for a second pass, though its zero
            // steps count as used up. For the others `slow` stays set on the reading, so the next
            // listing does not waste a first share on them.
            if (walk(work, knownSlow ? 0 : firstShare) && !work.held->spent) {
                work.held->slow = true;
                slow.push_back(&work);
            }
        } catch (const CalendarStoreError& error) {
            readerSays(QString::fromUtf8(error.what()));
        }
    }
    // Occurrences held apart from their series stand in for theirs, wherever they start.
    OccurrencesApart apart;
    for (auto& work : files) {
        if (!work.held->occurrences)
            continue;
        if (work.superseded.empty()) {
            apart.note(*work.held->occurrences);
            continue;
        }
        // Occurrences of an outdated version are left out, so that they do not replace those of
        // the newer series.
        std::vector<StoreEvent> standing;
        for (const auto& occurrence : *work.held->occurrences)
            if (!work.superseded.contains(occurrence.externalId.value_or("")))
                standing.push_back(occurrence);
        apart.note(standing);
    }
    // The occurrences by start; the last time, taken from the files' work.
    auto gathered = [&](bool last) {
        std::vector<std::vector<StoreEvent>> perFile;
        for (auto& work : files)
            perFile.push_back(last ? std::move(work.events) : work.events);
        return apart.standingIn(byStart(std::move(perFile)));
    };
    if (slow.empty()) {
        listing.events = gathered(true);
        return listing;
    }
    if (partial) {
        StoreListing first;
        first.calendars = listing.calendars;
        first.events = gathered(false);
        first.complete = false;
        partial(first);
    }
    for (auto* work : slow) {
        if (callOff.isCalledOff())
            return listing;
        try {
            auto share = std::min(IcsRuleSteps::budget, left);
            // Marked spent only if it had a whole share. When the listing had less than that left,
            // the file ran short because of the others, and the next listing may still finish it.
            if (walk(*work, share) && share == IcsRuleSteps::budget) {
                work->held->spent = true;
                reportOnce(work->path, spentStepsText());
            }
        } catch (const CalendarStoreError& error) {
            // A slow file that could not be taken this time keeps the events of its first pass in
            // the listing.
            readerSays(QString::fromUtf8(error.what()));
        }
    }
    listing.events = gathered(true);
    return listing;
}

std::vector<StoreEvent> VdirReader::eventsOf(const QString& path,
                                             const std::optional<std::string>& uid, Instant from,
                                             Instant to, const DayBridge& zone, Wait wait) {
    std::vector<StoreEvent> found;
    // Declared before the lock, so that it is destroyed after it: the mutex lives in the reading,
    // which must outlast the unlocking. The other methods that take a file keep this order.
    auto current = held(path, zone);
    auto lock = taken(*current, path, wait);
    if (current->occurrences) {
        for (auto& occurrence : stillOccurrencesOf(*current, uid))
            if (occurrence.overlaps(from, to))
                found.push_back(occurrence);
        return found;
    }
    auto* event = current->file ? current->file->event(uid) : nullptr;
    if (!event)
        return found;
    // A single event is walked on a budget of its own, apart from any listing and without the kept
    // blocks. A file marked spent gets none.
    IcsRuleSteps steps(current->spent ? 0 : IcsRuleSteps::budget);
    bool cut = false;
    for (auto& occurrence : event->occurrences(from, to, steps, cut))
        found.push_back(identified(occurrence, path, *current->file));
    return found;
}

std::optional<StoreEvent> VdirReader::occurrenceOf(const QString& path,
                                                   const std::optional<std::string>& uid,
                                                   const std::optional<Instant>& originalStart,
                                                   const DayBridge& zone, Wait wait) {
    auto current = held(path, zone);
    auto lock = taken(*current, path, wait);
    return occurrenceIn(path, *current, uid, originalStart);
}

std::optional<StoreEvent> VdirReader::readOccurrenceOf(const QString& path,
                                                       const std::optional<std::string>& uid,
                                                       const DayBridge& zone, Wait wait) {
    auto current = held(path, zone);
    auto lock = taken(*current, path, wait);
    auto found = occurrenceIn(path, *current, uid, std::nullopt);
    // An occurrence that was found is good even if another part of the file did not read; only a
    // miss is in doubt.
    if (!found && current->unread)
        throw CalendarStoreError(*current->unread);
    return found;
}

std::map<std::string, StoreEvent> VdirReader::firstOccurrencesIn(
    const QString& path, const std::map<std::string, std::vector<std::size_t>>& uids,
    const DayBridge& zone, Wait wait, std::optional<std::string>& unread) {
    auto current = held(path, zone);
    auto lock = taken(*current, path, wait);
    unread = current->unread;
    // A set, so a UID that several readings or occurrences share is looked up once. The file is
    // taken a single time for all the asked UIDs.
    std::set<std::string> own;
    if (current->occurrences)
        for (auto& occurrence : *current->occurrences)
            own.insert(occurrence.externalId.value_or(""));
    else if (current->file)
        for (auto& reading : current->file->readings())
            if (reading.event)
                own.insert(reading.uid);
    std::map<std::string, StoreEvent> found;
    for (auto& uid : own)
        if (uids.contains(uid))
            if (auto first = occurrenceIn(path, *current, uid, std::nullopt))
                found.emplace(uid, std::move(*first));
    return found;
}

// Takes no lock itself; the callers here already hold the file's.
std::optional<StoreEvent>
VdirReader::occurrenceIn(const QString& path, const HeldEventFile& held,
                         const std::optional<std::string>& uid,
                         const std::optional<Instant>& originalStart) const {
    if (held.occurrences) {
        // The one asked for, or the one of the earliest original start.
        std::optional<StoreEvent> found;
        // Without an `originalStart` the comparison is strict, so of equal dates the first in the
        // file stays: of 5, 3 and 3 it takes the 5, then the first 3, and passes over the second.
        for (auto& occurrence : stillOccurrencesOf(held, uid)) {
            bool fits = originalStart ? occurrence.occurrenceDate == originalStart
                                      : !found || occurrence.occurrenceDate < found->occurrenceDate;
            if (fits)
                found = occurrence;
        }
        return found;
    }
    auto* event = held.file ? held.file->event(uid) : nullptr;
    if (!event)
        return std::nullopt;
    IcsRuleSteps steps(held.spent ? 0 : IcsRuleSteps::budget);
    auto occurrence =
        originalStart ? event->occurrence(*originalStart, steps) : event->first(steps);
    // Said whether or not an occurrence was found, since running out of steps may be why there is
    // none.
    if (steps.spent())
        reportOnce(path, spentStepsText());
    if (!occurrence)
        return std::nullopt;
    return identified(*occurrence, path, *held.file);
}

// Reads each event file of the roots, and an error from any folder or file goes to the caller
// instead of being said and passed over as in `list`. Files holding different versions of the same
// event each give theirs.
std::vector<StoreEvent> VdirReader::eventsWithUid(const std::vector<QString>& roots,
                                                  const std::string& uid, const DayBridge& zone,
                                                  Wait wait) {
    std::vector<StoreEvent> found;
    for (auto& calendar : calendars(roots))
        for (auto& path : VdirFolders::eventFiles(readerText(calendar.id)))
            if (auto first = occurrenceOf(path, uid, std::nullopt, zone, wait))
                found.push_back(std::move(*first));
    return found;
}

// Needs `occurrences` to be set. With no `uid` the first occurrence decides which event is meant,
// and all those with its UID are given; an empty list gives an empty result.
std::vector<StoreEvent> VdirReader::stillOccurrencesOf(const HeldEventFile& held,
                                                       const std::optional<std::string>& uid) {
    const auto& all = *held.occurrences;
    // The file's first event when none is named.
    auto own = uid ? uid : all.empty() ? std::nullopt : all.front().externalId;
    std::vector<StoreEvent> found;
    for (auto& occurrence : all)
        if (occurrence.externalId == own)
            found.push_back(occurrence);
    return found;
}

} // namespace norvalle
