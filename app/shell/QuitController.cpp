#include "app/shell/QuitController.hpp"

#include "app/model/state/ModelStamp.hpp"
#include "core/base/Diagnostics.hpp"

#include <QPointer>
#include <QTimer>
#include <string>
#include <utility>

namespace norvalle {

QuitController::QuitController(Now now, QObject* parent, std::chrono::milliseconds passesBound)
    : QObject(parent), now_(std::move(now)), passesBound_(passesBound) {}

void QuitController::requestQuit(Asker asker, Timing timing) {
    if (quitting_) {
        if (timing != Timing::atOnce)
            return;
        if (std::exchange(waitsForPasses_, false)) {
            leavePassesBehind(timing, "as the session ends");
        } else if (std::exchange(asksAboutCalendars_, false)) {
            // The book is not written yet: it is, before the session ends.
            ++attempt_;
            quit(Asker::nobody);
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
    // What the defaults hold so far is on disk even if the process ends meanwhile.
    if (defaults_)
        defaults_->flush();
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
            asksAboutCalendars_ = true;
            askCalendarWrites_(waiting, [this, waiting, attempt = attempt_](CalendarAnswer answer) {
                if (attempt != attempt_ || !std::exchange(asksAboutCalendars_, false))
                    return;
                if (answer == CalendarAnswer::stay) {
                    stay();
                    return;
                }
                sayCalendarWritesKept(waiting);
                quit(asker_);
            });
            return;
        }
        sayCalendarWritesKept(waiting);
    }
    quit(asker);
}

void QuitController::sayCalendarWritesKept(const WaitingCalendarWrites& waiting) {
    std::string line;
    for (const WaitingCalendarWrite& write : waiting.writes) {
        const std::string& calendar =
            write.calendarName.empty() ? write.calendarId : write.calendarName;
        line += (line.empty() ? "" : ", ") +
                (write.title.empty() ? "a removal in " + calendar
                                     : "\u201c" + write.title + "\u201d in " + calendar);
    }
    if (waiting.writes.empty() && waiting.fault)
        line = "changes in " + (waiting.faultCalendarName.empty() ? waiting.fault->folder
                                                                  : waiting.faultCalendarName);
    Diagnostics::report("Quit", "calendar writes kept for the next start: " + line);
}

void QuitController::stay() {
    ++attempt_;
    quitting_ = false;
    waitsForPasses_ = false;
    asksAboutCalendars_ = false;
    if (calendars_.resumePasses)
        calendars_.resumePasses();
    emit calledOff();
}

void QuitController::quit(Asker asker) {
    if (defaults_)
        defaults_->flush();
    if (!book_ || book_->isUnavailable()) {
        emit finished();
        return;
    }
    if (!save()) {
        if (auto lost = unwritten()) {
            if (asker == Asker::user && askUnwritten_) {
                ask(*lost);
                return;
            }
            quitWithout(*lost);
            return;
        }
    }
    end();
}

bool QuitController::save() {
    auto& store = *book_->store;
    auto state = book_->state();
    // Queued behind every save before it; a failure is reported by the book.
    bool written = store.database.sync([&](BookDatabase& book) { return book.storeBook(state); });
    if (written)
        store.lastSavedAt = modelStamp(now_(), store.clockOffset);
    return written;
}

std::optional<QuitController::Unwritten> QuitController::unwritten() {
    auto& store = *book_->store;
    auto lacking = store.database.sync([](BookDatabase& book) { return book.unwritten(); });
    if (!lacking.failure)
        return std::nullopt;
    UnwrittenNames names;
    if (book_->namesOf)
        names = book_->namesOf(lacking.keys);
    else
        names.others = lacking.keys.size();
    if (names.titles.empty() && names.others == 0)
        names.others = 1; // the failed write compared nothing: something is unwritten
    return Unwritten{BookFault::of(*lacking.failure, store.dataFolder()), std::move(names),
                     lacking.failure->message};
}

void QuitController::ask(const Unwritten& lost) {
    askUnwritten_(lost, [this, lost](Answer answer) {
        if (answer == Answer::quitWithoutThem)
            quitWithout(lost);
        else if (save())
            end();
        else if (auto still = unwritten())
            ask(*still);
        else
            end();
    });
}

void QuitController::quitWithout(const Unwritten& lost) {
    Diagnostics::report("Quit", "not written to the book, " + unwrittenChangesLine(lost.names) +
                                    " (" + lost.failure + ")");
    end();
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
