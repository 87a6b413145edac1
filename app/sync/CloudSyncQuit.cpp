// The last push when the application quits: it waits for a pass under way, then sends
// what is still unsent, all within the quit waiting time.
#include "app/sync/CloudSync.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/JournalPass.hpp"
#include "core/journal/LineKeys.hpp"

namespace norvalle {

bool CloudSync::quit(QuitCompletion completion) {
    if (phase_ != SyncPhase::on || massDeletion_ || sentCount_ >= changeCount_ || quitCompletion_) {
        return false;
    }
    // From here on no trigger starts a pass, and a pass owed is dropped: the push below
    // is the last one.
    quitting_ = true;
    again_ = false;
    cancelChangeTimer();
    setLastReason(SyncReason::quit);
    quitCompletion_ = std::move(completion);
    quitTimer_ = services_.clock.startTimerAfter(
        std::chrono::seconds(services_.timing.quitWaitSeconds), [this] {
            quitTimeUp_ = true;
            // Whatever runs now gives up, and whatever starts later at once; the end of
            // the pass or push under way completes the quit.
            passStop_.request_stop();
            quitStop_.request_stop();
            workers_.stopAll();
        });
    // Two pushes of the same changes at once would send them twice.
    whenNoPassRuns([this] { startQuitPush(); });
    return true;
}

bool CloudSync::pushAtQuit(std::function<void()> done) {
    return quit([this, done = std::move(done)](std::optional<JournalReport> report) {
        applyQuitReport(report);
        done();
    });
}

void CloudSync::startQuitPush() {
    if (quitTimeUp_ || phase_ != SyncPhase::on || sentCount_ >= changeCount_) {
        finishQuit(std::nullopt);
        return;
    }
    quitStop_ = std::stop_source();
    BookDatabase& book = store_.database;
    JournalLimits limits{services_.limits.maxBatchBytes, services_.limits.maxSnapshotBytes};
    workers_.run(
        quitStop_,
        [&book, owner = ownerName(), given = currentState_(), now = timeStamp(),
         deviceId = store_.deviceId, settings = services_.timing.journal, limits,
         client = makeClient(quitStop_.get_token())](
            std::stop_token stop) -> std::optional<JournalReport> {
            const BookDatabase::Memory memory =
                book.sync([](BookDatabase& db) { return db.readMemory(); });
            // The account copy is set right by the next regular pass, not at quit.
            if (memory.owner != owner) {
                return std::nullopt;
            }
            CloudJournal journal(client);
            const JournalPass pass(journal, deviceId, settings, limits, 1);
            return pass.run(*given.get(), memory.journal, now, memory.sendMassDeletion, stop);
        },
        [this](WorkOutcome<std::optional<JournalReport>> outcome) {
            finishQuit(outcome.value ? std::move(*outcome.value) : std::nullopt);
        });
}

void CloudSync::finishQuit(std::optional<JournalReport> report) {
    quitTimer_.cancel();
    if (auto completion = std::exchange(quitCompletion_, nullptr)) {
        completion(std::move(report));
    }
}

void CloudSync::applyQuitReport(const std::optional<JournalReport>& report) {
    if (!report || report->massDeletion) {
        return;
    }
    receive_(report->state);
    // At quit the interface thread may wait for the copy.
    const std::shared_ptr<const GlobalState> merged = currentState_().get();
    journalState_ =
        JournalState{report->memory.epoch, report->memory.cursor, report->memory.base,
                     static_cast<std::int64_t>(lineCount(report->memory.account)), false};
    const BookDatabase::Memory memory{report->memory, false, ownerName()};
    store_.database.sync([&](BookDatabase& db) { db.storePass(*merged, memory); });
    noteSuccess();
}

} // namespace norvalle
