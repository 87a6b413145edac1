/*
 * Runs a quit in stages: calendar passes settle, the last writes of settings, folder and book are
 * handed over, a poll waits for them, the user may be asked about what is left, and a last push
 * may precede finished(). At the session's end the passes are not waited for, nothing is asked and
 * the book is written synchronously. Callbacks of bounds and questions check the number of their
 * attempt and the stage they belong to, so a late one does nothing. Staying calls the attempt off
 * and allows a new request; leaving a disk behind ends with leftWithoutWaiting() instead.
 */
#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "app/storage/RescueFile.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/journal/BookLine.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace norvalle {
namespace {

// How often the quit looks whether the disks have answered.
constexpr std::chrono::milliseconds pollInterval{20};
// How long past its bound the notice of the book's disk waits to say where the changes
// it has not confirmed went.
constexpr std::chrono::milliseconds keptOffPatience{300};

// "the disk of the book (folder /home/anne/.local/share/Norvalle)".
std::string waitsLine(const QuitController::DiskWaits& waits) {
    std::string line;
    if (waits.calendars)
        line = "the disk of the calendars (folder " + waits.calendars->string() + ")";
    // Replaces the calendars' text rather than joining it: the two do not occur together, as
    // pending() leaves the calendars unset and tellPassesWait sets nothing else.
    if (waits.book)
        line = "the disk of the book (folder " + waits.book->string() + ")";
    if (waits.settings)
        line += (line.empty() ? "" : " and ") +
                ("the disk of the settings (folder " + waits.settings->string() + ")");
    return line;
}

// "“Dentist” in Home, a removal in Work": the calendar writes as a diagnostic line names them.
std::string calendarWritesLine(const WaitingCalendarWrites& waiting) {
    std::string line;
    for (const WaitingCalendarWrite& write : waiting.writes) {
        const std::string& calendar =
            write.calendarName.empty() ? write.calendarId : write.calendarName;
        const char* opening = write.kind == WaitingCalendarWrite::Kind::move ? "the move of " : "";
        // An empty title is worded as a removal whatever the kind, so the opening for a move is
        // used only with a title.
        line +=
            (line.empty() ? "" : ", ") +
            (write.title.empty() ? "a removal in " + calendar
                                 : opening + ("\u201c" + write.title + "\u201d in ") + calendar);
    }
    // With a fault but no single writes to list, the line still says where: the calendar's name,
    // or the folder if it has none.
    if (waiting.writes.empty() && waiting.fault)
        line = "changes in " + (waiting.faultCalendarName.empty() ? waiting.fault->folder
                                                                  : waiting.faultCalendarName);
    return line;
}

} // namespace

// passesBound ends the wait for the calendar passes, noticeBound is how long a wait goes on before
// the user is told, and signalBound ends the wait for the disks when nobody is there to answer.
// `now` feeds the stamps of saves and rescue files; the wait for the disks is measured on the
// steady clock. The poll is only prepared here and starts in writeAtQuit.
QuitController::QuitController(Now now, QObject* parent, std::chrono::milliseconds passesBound,
                               std::chrono::milliseconds noticeBound,
                               std::chrono::milliseconds signalBound)
    : QObject(parent), now_(std::move(now)), passesBound_(passesBound), noticeBound_(noticeBound),
      signalBound_(signalBound) {
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, &QuitController::checkWaits);
}

// Keeps the address of `defaults`, which must stay valid for as long as a quit can run. Without
// this call a quit neither writes settings nor waits for them.
void QuitController::setDefaults(UserDefaults& defaults, std::filesystem::path folder) {
    defaults_ = &defaults;
    defaultsFolder_ = std::move(folder);
    flusher_ = std::make_unique<DefaultsFlusher>(defaults);
}

// The first request starts an attempt; a repeated one only shortens what is under way. The
// session's end cuts off the wait for the passes or an open question and puts a bound on a wait
// for disks. A repeat with nobody to ask goes to endWithoutAsking, and a repeat by the user
// changes nothing.
void QuitController::requestQuit(Asker asker, Timing timing) {
    if (quitting_ && timing == Timing::atOnce) {
        // The flag is cleared as it is tested. The passes' callback and their timer test the same
        // flag, so the quit goes on from this stage only once.
        if (std::exchange(waitsForPasses_, false)) {
            leavePassesBehind(timing, "as the session ends");
        } else if (question_ == Question::calendars) {
            // The book holds them already.
            question_ = Question::none;
            // Makes the answer to the open question stale, should it still arrive.
            ++attempt_;
            afterBookHeld(false);
        } else if (question_ == Question::unwritten && asked_) {
            question_ = Question::none;
            ++attempt_;
            quitWithout(*asked_);
        } else if (poll_.isActive()) {
            Diagnostics::report("Quit", "the session ends while the quit waits for " +
                                            waitsLine(pending()));
            // The writes are handed over already, so the poll simply goes on, now without
            // questions and under the signal's bound.
            asker_ = Asker::nobody;
            armSignalBound();
        }
        return;
    }
    if (quitting_) {
        if (asker == Asker::nobody)
            endWithoutAsking();
        return;
    }
    quitting_ = true;
    asker_ = asker;
    timing_ = timing;
    // Each attempt has one retry with the whole state; see afterBookWrite.
    retriedWhole_ = false;
    const std::uint64_t attempt = ++attempt_;
    QPointer<QuitController> self(this);
    // A true result means there are passes to wait for, and the callback then carries the quit on.
    // It reads asker_ rather than the `asker` of this call, because a signal may have changed it
    // to nobody in between.
    waitsForPasses_ =
        settlePasses_ && settlePasses_([self, attempt] {
            if (self && self->attempt_ == attempt && std::exchange(self->waitsForPasses_, false))
                self->afterPasses(self->asker_, Timing::mayWait);
        });
    // At the session's end the passes have been told to settle, but the quit does not wait for
    // them.
    if (waitsForPasses_ && timing == Timing::atOnce) {
        waitsForPasses_ = false;
        leavePassesBehind(timing, "as the session ends");
        return;
    }
    if (!waitsForPasses_) {
        afterPasses(asker, timing);
        return;
    }
    // What the defaults hold so far reaches their file even if the process ends
    // meanwhile; the window does not wait for it.
    if (flusher_)
        flusher_->request();
    // After a stay and a new request, a timer of the earlier attempt finds another number and
    // leaves the new wait alone.
    QTimer::singleShot(passesBound_, this, [this, attempt] {
        if (attempt_ == attempt && std::exchange(waitsForPasses_, false))
            leavePassesBehind(Timing::mayWait,
                              "after " + std::to_string(passesBound_.count()) + " ms");
    });
    QTimer::singleShot(noticeBound_, this, [this, attempt] {
        if (attempt_ == attempt && waitsForPasses_)
            tellPassesWait();
    });
}

// A signal while the quit asks or waits: nobody is there to answer any more, and the
// run ends within a bound whatever the disks do.
void QuitController::endWithoutAsking() {
    asker_ = Asker::nobody;
    // The passes' own bound holds: their copies' links reach the defaults written next.
    if (waitsForPasses_)
        return;
    // An open question is settled as if the answer had been to quit: calendar writes are logged as
    // kept, unwritten changes go through quitWithout.
    if (question_ == Question::calendars) {
        question_ = Question::none;
        ++attempt_;
        afterBookHeld(false);
        return;
    }
    if (question_ == Question::unwritten && asked_) {
        question_ = Question::none;
        ++attempt_;
        quitWithout(*asked_);
        return;
    }
    if (poll_.isActive())
        armSignalBound();
}

// Acts only if the same attempt is still polling when the time is up. Arming it twice is harmless:
// the first timer to act stops the poll, and the other then finds it stopped.
void QuitController::armSignalBound() {
    QTimer::singleShot(signalBound_, this, [this, attempt = attempt_] {
        if (attempt == attempt_ && poll_.isActive())
            leaveWithoutWaiting();
    });
}

void QuitController::tellPassesWait() {
    DiskWaits waits;
    // Without a folder callback the path is empty but still set, so this counts as a wait for the
    // calendars all the same.
    waits.calendars = calendars_.folder ? calendars_.folder() : std::filesystem::path();
    Diagnostics::report("Quit", "waiting for " + waitsLine(waits) + " to answer");
    // Recorded even when nobody shows the notice, since afterPasses looks here to see whether one
    // has to be taken down.
    told_ = waits;
    if (!tellWaits_)
        return;
    tellWaits_(waits, [this, attempt = attempt_](WaitAnswer answer) {
        if (attempt != attempt_ || !waitsForPasses_)
            return;
        if (answer == WaitAnswer::stay) {
            stay();
            return;
        }
        // Quitting anyway gives up the passes alone; the book and the settings are still written
        // and waited for.
        waitsForPasses_ = false;
        leavePassesBehind(Timing::mayWait, "as the user quit without waiting for them");
    });
}

// Callers clear waitsForPasses_ first. Otherwise passes that settle later would start the last
// writes a second time.
void QuitController::leavePassesBehind(Timing timing, const std::string& when) {
    Diagnostics::report("Quit", "calendar copies still being written " + when +
                                    "; the next start writes them again in the same files");
    afterPasses(timing == Timing::atOnce ? Asker::nobody : asker_, timing);
}

// The asker is stored again because leavePassesBehind may have turned it into nobody.
void QuitController::afterPasses(Asker asker, Timing timing) {
    asker_ = asker;
    // The notice of the calendars' wait goes.
    if (told_.calendars)
        tell({});
    if (timing == Timing::atOnce)
        quitAtOnce();
    else
        writeAtQuit();
}

// Asked only once the book, or a rescue file, holds the calendar writes' entries: "kept"
// is then what they are.
void QuitController::afterBookHeld(bool mayAsk) {
    const WaitingCalendarWrites waiting =
        calendars_.waiting ? calendars_.waiting() : WaitingCalendarWrites{};
    if (!waiting.empty()) {
        if (mayAsk && askCalendarWrites_) {
            // Set before asking, so that an answer given within the call itself is accepted too.
            // The callback tests it again to drop an answer that comes after a signal has settled
            // the question.
            question_ = Question::calendars;
            askCalendarWrites_(waiting, [this, waiting, attempt = attempt_](CalendarAnswer answer) {
                if (attempt != attempt_ || question_ != Question::calendars)
                    return;
                question_ = Question::none;
                if (answer == CalendarAnswer::stay) {
                    stay();
                    return;
                }
                sayCalendarWritesKept(waiting);
                end();
            });
            return;
        }
        sayCalendarWritesKept(waiting);
    }
    end();
}

void QuitController::sayCalendarWritesKept(const WaitingCalendarWrites& waiting) {
    Diagnostics::report("Quit",
                        "calendar writes kept for the next start: " + calendarWritesLine(waiting));
}

// Hands the writes over without blocking; each leaves a ticket or a future that pending() looks
// at. It runs again when the user chooses to retry or the whole state is needed, and each run
// starts the time until the notice afresh.
void QuitController::writeAtQuit() {
    if (flusher_)
        settingsFlush_ = flusher_->request();
    if (folderWrites_.handed)
        folderWrite_ = folderWrites_.handed();
    if (book_ && !book_->isUnavailable()) {
        // Queued behind every save before it; a failure is reported by the book.
        bookWrite_ = book_->store->database.perform(
            [save = lastSave(), folder = book_->store->dataFolder(), rescue = rescue()](
                BookDatabase& book) { return writeOnWorker(book, save, folder, rescue); });
        // Once the write's outcome is set, the quit looks at once rather than at its next
        // look.
        book_->store->database.perform([self = QPointer<QuitController>(this)](BookDatabase&) {
            QCoreApplication* application = QCoreApplication::instance();
            if (!application)
                return;
            QMetaObject::invokeMethod(
                application,
                [self] {
                    if (self && self->poll_.isActive())
                        self->checkWaits();
                },
                Qt::QueuedConnection);
        });
    }
    waitingSince_ = std::chrono::steady_clock::now();
    poll_.start();
    // With nobody to answer a notice, the bound runs from the start of the wait.
    if (asker_ == Asker::nobody)
        armSignalBound();
    // If nothing is outstanding, the quit goes on now instead of after the first poll interval.
    checkWaits();
}

// Works out the outstanding waits anew at each call and changes nothing. An empty result means
// that what was handed over is done, whether it succeeded or not.
QuitController::DiskWaits QuitController::pending() const {
    DiskWaits waits;
    if (settingsFlush_ && flusher_ && !flusher_->hasFlushed(*settingsFlush_))
        waits.settings = defaultsFolder_;
    // A wait of zero only asks whether the result is there; afterWrites is what takes it.
    if (bookWrite_ && bookWrite_->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        waits.book = book_->store->dataFolder();
    if (folderWrite_ && !folderWrites_.hasWritten(*folderWrite_) && book_)
        waits.book = book_->store->dataFolder();
    // An empty file name means that no place took the file, so the names of the changes are told
    // instead of a path. Until the writer has an outcome, bookChanges stays unset.
    if (waits.book && keptOff_)
        if (auto kept = keptOff_->outcome(std::chrono::milliseconds(0)))
            waits.bookChanges =
                kept->file.empty() ? KeptOff{std::nullopt, keptOffNames_} : KeptOff{kept->file, {}};
    return waits;
}

void QuitController::checkWaits() {
    const DiskWaits waits = pending();
    if (waits.empty()) {
        // Stopped before going on, because answers and the signal's bound take a running poll as
        // the sign that disks are still waited for. afterWrites may start it again for a retry.
        poll_.stop();
        settingsFlush_.reset();
        folderWrite_.reset();
        tell({});
        afterWrites();
        return;
    }
    const auto waited = std::chrono::steady_clock::now() - waitingSince_;
    if (waited < noticeBound_)
        return;
    if (waits.book)
        keepOffTheBooksDisk();
    // Looked at again, since a file off the book's disk may have been started just now. While that
    // file has no outcome the notice is held back, but only until 300 ms past noticeBound_.
    const DiskWaits told = pending();
    // The notice says where the changes went: it waits a moment for the file.
    if (told.book && keptOff_ && !told.bookChanges && waited < noticeBound_ + keptOffPatience)
        return;
    tell(told);
}

// Starts a file of the unconfirmed changes in places off the book's disk. The rescue in
// writeOnWorker cannot serve here, as it runs on the very worker the disk is holding. Further
// calls do nothing while keptOff_ is set.
void QuitController::keepOffTheBooksDisk() {
    if (keptOff_ || !bookWrite_ ||
        bookWrite_->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        return;
    const BookDatabase& database = book_->store->database;
    // No key set means the unconfirmed lines are not known, and then the whole state goes into the
    // file. Only a known, empty set together with no device entries means there is nothing to
    // keep.
    const std::optional<std::set<std::string>> keys = database.unconfirmedKeys();
    DeviceEntryChanges device = database.unconfirmedSaves().device();
    if (keys && keys->empty() && device.empty())
        return;
    // Taken now for the notice and for the log line in leaveKeptOff; without keys the names stay
    // empty.
    keptOffNames_ = keys && book_->namesOf ? book_->namesOf(*keys) : UnwrittenNames{};
    const StateStore& store = *book_->store;
    RescueWriter::Changes changes{store.bookFile(), modelStamp(now_(), store.clockOffset),
                                  keys ? restricted(book_->state(), *keys) : book_->state(), keys,
                                  std::move(device)};
    keptOff_ =
        std::make_unique<RescueWriter>(store.rescuePlacesOffTheBooksDisk(), std::move(changes));
}

void QuitController::settleKeptOff(BookOutcome& outcome) {
    if (!keptOff_)
        return;
    // The book has answered, so the file off its disk is needed only if the write failed with a
    // fault, nothing else took the changes, no retry with the whole state is due and the file is
    // there. In every other case it is discarded.
    const auto kept = keptOff_->outcome(std::chrono::milliseconds(0));
    if (!outcome.written && !outcome.keptIn && outcome.fault && !outcome.needsWholeState && kept &&
        !kept->file.empty()) {
        // The book's own places took nothing: the file off its disk is where they are.
        outcome.keptIn = kept->file;
        // Dropped without discard(), because the outcome now names this file as the one that holds
        // the changes.
        keptOff_.reset();
        return;
    }
    discardKeptOff();
}

void QuitController::discardKeptOff() {
    if (keptOff_)
        keptOff_->discard();
    keptOff_.reset();
}

void QuitController::tell(const DiskWaits& waits) {
    // The poll comes by every 20 ms; the comparison keeps it from repeating a notice that has not
    // changed. An empty value takes the notice down and needs no answer.
    if (waits == told_)
        return;
    // Logged when a wait begins, not each time its details change.
    if (told_.empty())
        Diagnostics::report("Quit", "waiting for " + waitsLine(waits) + " to answer");
    told_ = waits;
    if (!tellWaits_)
        return;
    if (waits.empty()) {
        tellWaits_(waits, {});
        return;
    }
    tellWaits_(waits, [this, attempt = attempt_](WaitAnswer answer) {
        if (attempt != attempt_ || !poll_.isActive())
            return;
        if (answer == WaitAnswer::quitAnyway)
            leaveWithoutWaiting();
        else
            stay();
    });
}

QuitController::LastSave QuitController::lastSave() const {
    const BookDatabase& database = book_->store->database;
    std::optional<BookDatabase::TouchedKeys> keys = database.unsavedLines().keys();
    // The braces are evaluated from left to right, so the state is restricted by the keys before
    // they are moved out. No keys in the result stands for the whole state.
    if (keys && !database.wantsWholeState())
        return {restricted(book_->state(), *keys), std::move(keys)};
    return {book_->state(), std::nullopt};
}

// Runs on the book's worker with everything it needs passed in. The outcome is one of these:
// written, the whole state needed, kept in a file, or a failure with nothing kept. Acting on it is
// left to the thread that asked.
QuitController::BookOutcome QuitController::writeOnWorker(BookDatabase& book, const LastSave& save,
                                                          const std::filesystem::path& folder,
                                                          const Rescue& rescue) {
    BookOutcome outcome;
    if (book.storeLast(save.state, save.keys)) {
        outcome.written = true;
        return outcome;
    }
    outcome.unwritten = book.unwritten();
    if (outcome.unwritten.failure)
        outcome.fault = BookFault::of(*outcome.unwritten.failure, folder);
    std::optional<RescuedChanges> lacking = book.lacking(save.state, save.keys);
    if (!lacking) {
        // The lines the book lacks are not all in what was handed: the whole state is.
        outcome.needsWholeState = true;
        return outcome;
    }
    if (lacking->empty() || !outcome.fault)
        return outcome;
    // Another book stands at the path: the changes are kept aside beside it already, to be
    // merged into it as another device's are, never laid over it.
    if (outcome.fault->isBookLost()) {
        // The file beside the other book counts only if it covers every line lacking. If lines a
        // and b are lacking and only a was kept aside, keptIn stays empty and the changes are
        // reported as lost.
        const std::set<std::string>& aside = outcome.unwritten.keptAside;
        if (outcome.unwritten.keptFile &&
            std::ranges::all_of(lacking->lines,
                                [&](const auto& line) { return aside.contains(line.first); }))
            outcome.keptIn = outcome.unwritten.keptFile;
        return outcome;
    }
    // The stamp was made when the write was handed over, not when the worker came to it.
    lacking->writtenAt = rescue.stamp;
    RescueFile::Kept kept = RescueFile::write(rescue.places, *lacking);
    for (const std::string& refusal : kept.refusals)
        Diagnostics::report("Quit", "no rescue file in " + refusal);
    if (!kept.file.empty()) {
        outcome.keptIn = kept.file;
        // Once the book takes the changes after all, the file goes.
        book.keepRescueFile(kept.file);
    }
    return outcome;
}

void QuitController::afterWrites() {
    // No write was handed over, as without a book or with an unavailable one, so there is no
    // outcome to ask about.
    if (!bookWrite_) {
        end();
        return;
    }
    // get() does not block here, since checkWaits comes this way only once the future is ready.
    // The exchange leaves bookWrite_ empty for a possible retry.
    BookOutcome outcome = std::exchange(bookWrite_, std::nullopt)->get();
    settleKeptOff(outcome);
    afterBookWrite(outcome, asker_ == Asker::user);
}

void QuitController::afterBookWrite(const BookOutcome& outcome, bool mayAsk) {
    if (outcome.written)
        stampSave();
    // One more write with the whole state, by the same way as the first. The flag keeps a second
    // such outcome from going round again.
    if (outcome.needsWholeState && !retriedWhole_) {
        retriedWhole_ = true;
        if (timing_ == Timing::atOnce)
            quitAtOnce();
        else
            writeAtQuit();
        return;
    }
    if (outcome.written || !outcome.fault) {
        afterBookHeld(mayAsk);
        return;
    }
    const Unwritten lost = described(outcome);
    if (mayAsk && askUnwritten_)
        ask(lost);
    else
        quitWithout(lost);
}

// Does the work of writeAtQuit without the poll: it comes back only once the settings are flushed
// and the book's worker has given its outcome.
void QuitController::quitAtOnce() {
    if (defaults_)
        defaults_->flush();
    // A flush begun on its thread before has returned too, so that nothing uses the
    // defaults once the process ends.
    flusher_.reset();
    if (!book_ || book_->isUnavailable()) {
        emit finished();
        return;
    }
    // Queued behind every save before it; a failure is reported by the book.
    const LastSave save = lastSave();
    const std::filesystem::path& folder = book_->store->dataFolder();
    const Rescue kept = rescue();
    // sync returns after the job has run, so the locals may be captured by reference; the job in
    // writeAtQuit outlives its caller and takes copies.
    const BookOutcome outcome = book_->store->database.sync(
        [&](BookDatabase& book) { return writeOnWorker(book, save, folder, kept); });
    // Nobody answers at the session's end.
    afterBookWrite(outcome, false);
}

QuitController::Rescue QuitController::rescue() const {
    const StateStore& store = *book_->store;
    return {store.rescuePlaces(), modelStamp(now_(), store.clockOffset)};
}

void QuitController::stampSave() {
    auto& store = *book_->store;
    store.lastSavedAt = modelStamp(now_(), store.clockOffset);
}

// Needs an outcome with a fault, which afterBookWrite has checked. writeOnWorker derives a fault
// only from a failure, so the failure's message is there too.
QuitController::Unwritten QuitController::described(const BookOutcome& outcome) const {
    const BookDatabase::Unwritten& lacking = outcome.unwritten;
    UnwrittenNames names;
    // Without a callback for names the changes are only counted: three keys read "3 changes" in
    // the log.
    if (book_->namesOf)
        names = book_->namesOf(lacking.keys);
    else
        names.others = lacking.keys.size();
    if (names.empty())
        names.others = 1; // the failed write compared nothing: something is unwritten
    return Unwritten{*outcome.fault, std::move(names), lacking.failure->message, outcome.keptIn};
}

void QuitController::ask(const Unwritten& lost) {
    question_ = Question::unwritten;
    // Kept for a signal or the session's end, which settle the question without its callback.
    asked_ = lost;
    askUnwritten_(lost, [this, lost, attempt = attempt_](Answer answer) {
        if (attempt != attempt_ || question_ != Question::unwritten)
            return;
        // The last of the three answers writes again under the same attempt. lastSave then reads
        // the state anew, so changes made since the question are included.
        question_ = Question::none;
        if (answer == Answer::stay)
            stay();
        else if (answer == Answer::quit)
            quitWithout(lost);
        else
            writeAtQuit();
    });
}

// Logs what became of the changes before the quit ends. Calendar writes count as kept only when a
// file that can carry them took the changes; beside a replaced book, or with no file at all, they
// are logged as lost.
void QuitController::quitWithout(const Unwritten& lost) {
    if (lost.keptIn) {
        Diagnostics::report("Quit", "not written to the book (" + lost.failure + "), kept in " +
                                        lost.keptIn->string() +
                                        " for the next start: " + unwrittenChangesLine(lost.names));
        if (!lost.fault.isBookLost()) {
            // Their calendar writes are kept with them, in the book or in the rescue file.
            afterBookHeld(false);
            return;
        }
        // The file kept aside beside another book holds lines alone.
        sayCalendarWritesLost("left in the book that was replaced");
        end();
        return;
    }
    Diagnostics::report("Quit", "not written to the book and lost, " +
                                    unwrittenChangesLine(lost.names) + " (" + lost.failure +
                                    "); no folder took a rescue file");
    sayCalendarWritesLost("lost with those changes where they asked for them");
    end();
}

void QuitController::sayCalendarWritesLost(const std::string& how) {
    const WaitingCalendarWrites waiting =
        calendars_.waiting ? calendars_.waiting() : WaitingCalendarWrites{};
    if (!waiting.empty())
        Diagnostics::report("Quit", "calendar writes not made, " + how + ": " +
                                        calendarWritesLine(waiting));
}

// Gives the file off the book's disk a last, bounded time to finish, with one bound for a user and
// another for a signal, and returns the closing words of the log line. keptOff_ must be set.
std::string QuitController::leaveKeptOff(const DiskWaits& waits) {
    const auto kept = keptOff_->outcome(asker_ == Asker::user ? keptOffBound : signalKeptOffBound);
    // The book's worker, held by the disk, never answers in this run any more.
    keptOff_.reset();
    // The file holds changes of the book alone, so settings still outstanding are named as lost
    // even when it was written. The last case needs no such addition: its "they" covers all the
    // disks waited for.
    const std::string settings = waits.settings ? "; what the settings had not taken is lost" : "";
    if (!kept)
        return "the file of what the book had not taken was still being written off its disk, "
               "and may be lost" +
               settings;
    if (!kept->file.empty())
        return "what the book had not taken is kept in " + kept->file.string() +
               " for the next start" + settings;
    for (const std::string& refusal : kept->refusals)
        Diagnostics::report("Quit", "no rescue file in " + refusal);
    return "what they had not taken is lost" +
           (keptOffNames_.empty() ? std::string() : ", " + unwrittenChangesLine(keptOffNames_)) +
           "; no folder off the book's disk took a rescue file";
}

void QuitController::leaveWithoutWaiting() {
    // Read before leaveKeptOff, which drops keptOff_ after its bounded wait; the log line names
    // the disks as they stood when the quit gave up.
    const DiskWaits waits = pending();
    const std::string outcome =
        waits.book && keptOff_ ? leaveKeptOff(waits) : "what they had not taken is lost";
    Diagnostics::report("Quit", "quit without waiting for " + waitsLine(waits) + "; " + outcome);
    poll_.stop();
    // Stands in place of finished(), and the last push is not tried on this way out.
    emit leftWithoutWaiting();
}

// Brings the object back to rest so that a new request starts from the beginning. The raised
// number silences the timers and answers of this attempt. Tickets and futures are dropped, but
// writes already handed over are not taken back.
void QuitController::stay() {
    ++attempt_;
    quitting_ = false;
    waitsForPasses_ = false;
    question_ = Question::none;
    poll_.stop();
    settingsFlush_.reset();
    folderWrite_.reset();
    // The write handed to the book still lands when its disk answers.
    bookWrite_.reset();
    discardKeptOff();
    tell({});
    if (calendars_.resumePasses)
        calendars_.resumePasses();
    emit calledOff();
}

// A true result from lastPush_ means a push is under way and will call back when done. finished()
// is then left to that callback, so that it is not emitted here as well.
void QuitController::end() {
    bool pushing = lastPush_ && lastPush_([this] { emit finished(); });
    if (!pushing)
        emit finished();
}

// Titles come first, then the count of the rest: titles A and B with three others give “A”, “B”
// and 3 other changes, while a single untitled one gives 1 change. Nothing at all gives an empty
// line.
std::string unwrittenChangesLine(const UnwrittenNames& names) {
    std::string line;
    for (const auto& title : names.titles)
        line += (line.empty() ? "" : ", ") + ("\u201c" + title + "\u201d");
    if (names.others > 0) {
        const auto count = std::to_string(names.others);
        const char* noun = names.others == 1 ? " change" : " changes";
        line += line.empty() ? count + noun : " and " + count + " other" + noun;
    }
    return line;
}

} // namespace norvalle
