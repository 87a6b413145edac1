#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "core/base/Diagnostics.hpp"

#include <QPointer>
#include <string>
#include <utility>

namespace norvalle {
namespace {

// How often the quit looks whether the disks have answered.
constexpr std::chrono::milliseconds pollInterval{20};

// "the disk of the book (folder /home/anne/.local/share/Norvalle)".
std::string waitsLine(const QuitController::DiskWaits& waits) {
    std::string line;
    if (waits.book)
        line = "the disk of the book (folder " + waits.book->string() + ")";
    if (waits.settings)
        line += (line.empty() ? "" : " and ") +
                ("the disk of the settings (folder " + waits.settings->string() + ")");
    return line;
}

} // namespace

QuitController::QuitController(Now now, QObject* parent, std::chrono::milliseconds passesBound,
                               std::chrono::milliseconds noticeBound)
    : QObject(parent), now_(std::move(now)), passesBound_(passesBound), noticeBound_(noticeBound) {
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, &QuitController::checkWaits);
}

void QuitController::setDefaults(UserDefaults& defaults, std::filesystem::path folder) {
    defaults_ = &defaults;
    defaultsFolder_ = std::move(folder);
    flusher_ = std::make_unique<DefaultsFlusher>(defaults);
}

void QuitController::requestQuit(Asker asker, Timing timing) {
    if (quitting_) {
        if (timing != Timing::atOnce)
            return;
        if (std::exchange(waitsForPasses_, false)) {
            leavePassesBehind(timing, "as the session ends");
        } else if (question_ == Question::calendars) {
            // The book is not written yet: it is, before the session ends.
            question_ = Question::none;
            ++attempt_;
            quitAtOnce();
        } else if (poll_.isActive()) {
            Diagnostics::report("Quit", "the session ends while the quit waits for " +
                                            waitsLine(pending()));
        }
        return;
    }
    quitting_ = true;
    asker_ = asker;
    const std::uint64_t attempt = ++attempt_;
    QPointer<QuitController> self(this);
    waitsForPasses_ =
        settlePasses_ && settlePasses_([self, attempt] {
            if (self && self->attempt_ == attempt && std::exchange(self->waitsForPasses_, false))
                self->afterPasses(self->asker_, Timing::mayWait);
        });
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
    QTimer::singleShot(passesBound_, this, [this, attempt] {
        if (attempt_ == attempt && std::exchange(waitsForPasses_, false))
            leavePassesBehind(Timing::mayWait,
                              "after " + std::to_string(passesBound_.count()) + " ms");
    });
}

void QuitController::leavePassesBehind(Timing timing, const std::string& when) {
    Diagnostics::report("Quit", "calendar copies still being written " + when +
                                    "; the next start writes them again in the same files");
    afterPasses(timing == Timing::atOnce ? Asker::nobody : asker_, timing);
}

void QuitController::afterPasses(Asker asker, Timing timing) {
    const WaitingCalendarWrites waiting =
        calendars_.waiting ? calendars_.waiting() : WaitingCalendarWrites{};
    if (!waiting.empty()) {
        if (asker == Asker::user && timing == Timing::mayWait && askCalendarWrites_) {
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
                writeAtQuit();
            });
            return;
        }
        sayCalendarWritesKept(waiting);
    }
    if (timing == Timing::atOnce)
        quitAtOnce();
    else
        writeAtQuit();
}

void QuitController::sayCalendarWritesKept(const WaitingCalendarWrites& waiting) {
    std::string line;
    for (const WaitingCalendarWrite& write : waiting.writes) {
        const std::string& calendar =
            write.calendarName.empty() ? write.calendarId : write.calendarName;
        const char* opening = write.kind == WaitingCalendarWrite::Kind::move ? "the move of " : "";
        line +=
            (line.empty() ? "" : ", ") +
            (write.title.empty() ? "a removal in " + calendar
                                 : opening + ("\u201c" + write.title + "\u201d in ") + calendar);
    }
    if (waiting.writes.empty() && waiting.fault)
        line = "changes in " + (waiting.faultCalendarName.empty() ? waiting.fault->folder
                                                                  : waiting.faultCalendarName);
    Diagnostics::report("Quit", "calendar writes kept for the next start: " + line);
}

void QuitController::writeAtQuit() {
    if (flusher_)
        settingsFlush_ = flusher_->request();
    if (book_ && !book_->isUnavailable()) {
        // Queued behind every save before it; a failure is reported by the book.
        bookWrite_ = book_->store->database.perform(
            [state = book_->state(), folder = book_->store->dataFolder()](BookDatabase& book) {
                return writeOnWorker(book, state, folder);
            });
    }
    waitingSince_ = std::chrono::steady_clock::now();
    poll_.start();
    checkWaits();
}

QuitController::DiskWaits QuitController::pending() const {
    DiskWaits waits;
    if (settingsFlush_ && flusher_ && !flusher_->hasFlushed(*settingsFlush_))
        waits.settings = defaultsFolder_;
    if (bookWrite_ && bookWrite_->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        waits.book = book_->store->dataFolder();
    return waits;
}

void QuitController::checkWaits() {
    const DiskWaits waits = pending();
    if (waits.empty()) {
        poll_.stop();
        settingsFlush_.reset();
        tell({});
        afterWrites();
        return;
    }
    if (std::chrono::steady_clock::now() - waitingSince_ >= noticeBound_)
        tell(waits);
}

void QuitController::tell(const DiskWaits& waits) {
    if (waits == told_)
        return;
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

QuitController::BookOutcome QuitController::writeOnWorker(BookDatabase& book,
                                                          const GlobalState& state,
                                                          const std::filesystem::path& folder) {
    if (book.storeBook(state))
        return {true, {}, std::nullopt};
    BookOutcome outcome{false, book.unwritten(), std::nullopt};
    if (outcome.unwritten.failure)
        outcome.fault = BookFault::of(*outcome.unwritten.failure, folder);
    return outcome;
}

void QuitController::afterWrites() {
    if (!bookWrite_) {
        end();
        return;
    }
    afterBookWrite(std::exchange(bookWrite_, std::nullopt)->get(),
                   asker_ == Asker::user && askUnwritten_);
}

void QuitController::afterBookWrite(const BookOutcome& outcome, bool mayAsk) {
    if (outcome.written)
        stampSave();
    if (outcome.written || !outcome.fault) {
        end();
        return;
    }
    const Unwritten lost = described(outcome);
    if (mayAsk)
        ask(lost);
    else
        quitWithout(lost);
}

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
    const GlobalState state = book_->state();
    const std::filesystem::path& folder = book_->store->dataFolder();
    const BookOutcome outcome = book_->store->database.sync(
        [&](BookDatabase& book) { return writeOnWorker(book, state, folder); });
    // Nobody answers at the session's end.
    afterBookWrite(outcome, false);
}

void QuitController::stampSave() {
    auto& store = *book_->store;
    store.lastSavedAt = modelStamp(now_(), store.clockOffset);
}

QuitController::Unwritten QuitController::described(const BookOutcome& outcome) const {
    const BookDatabase::Unwritten& lacking = outcome.unwritten;
    UnwrittenNames names;
    if (book_->namesOf)
        names = book_->namesOf(lacking.keys);
    else
        names.others = lacking.keys.size();
    if (names.titles.empty() && names.others == 0)
        names.others = 1; // the failed write compared nothing: something is unwritten
    return Unwritten{*outcome.fault, std::move(names), lacking.failure->message};
}

void QuitController::ask(const Unwritten& lost) {
    question_ = Question::unwritten;
    askUnwritten_(lost, [this, lost, attempt = attempt_](Answer answer) {
        if (attempt != attempt_ || question_ != Question::unwritten)
            return;
        question_ = Question::none;
        if (answer == Answer::stay)
            stay();
        else if (answer == Answer::quitWithoutThem)
            quitWithout(lost);
        else
            writeAtQuit();
    });
}

void QuitController::quitWithout(const Unwritten& lost) {
    Diagnostics::report("Quit", "not written to the book, " + unwrittenChangesLine(lost.names) +
                                    " (" + lost.failure + ")");
    end();
}

void QuitController::leaveWithoutWaiting() {
    Diagnostics::report("Quit", "quit without waiting for " + waitsLine(told_) +
                                    "; what they had not taken is lost");
    poll_.stop();
    emit leftWithoutWaiting();
}

void QuitController::stay() {
    ++attempt_;
    quitting_ = false;
    waitsForPasses_ = false;
    question_ = Question::none;
    poll_.stop();
    settingsFlush_.reset();
    // The write handed to the book still lands when its disk answers.
    bookWrite_.reset();
    tell({});
    if (calendars_.resumePasses)
        calendars_.resumePasses();
    emit calledOff();
}

void QuitController::end() {
    bool pushing = lastPush_ && lastPush_([this] { emit finished(); });
    if (!pushing)
        emit finished();
}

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
