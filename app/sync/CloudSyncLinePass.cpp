// The pass that starts from the lines the model's state wrote since the last pass left
// it holding what the book's account copy holds: it reads and writes those lines only,
// and hands the pass to the whole pass whenever it meets more than it can tell from
// them.
#include "app/sync/CloudSync.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/LinePass.hpp"

namespace norvalle {

struct CloudSync::LineResult {
    LinePass::Report report;
};

// What the book made of a line pass: whether it stored it, and where it left the account
// copy.
struct CloudSync::LineStore {
    bool stored = false;
    bool holdsSameLines = false;
    std::uint64_t accountRevision = 0;
    JournalState journal;
};

void CloudSync::runLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis, LinesSince lines) {
    BookDatabase& book = store_.database;
    JournalSettings settings = services_.timing.journal;
    JournalLimits limits{services_.limits.maxBatchBytes, services_.limits.maxSnapshotBytes};
    // The second callback takes `lines` over: what the first reads is copied before.
    const std::set<std::string> keys = *lines.keys;
    const GlobalState given = lines.lines;
    workers_.run(
        passStop_,
        [&book, owner = ownerName(), basis, keys, given, now = timeStamp(),
         deviceId = store_.deviceId, settings, limits,
         client = makeClient(passStop_.get_token())](std::stop_token stop) {
            // The account copy must be the one the basis was taken from.
            auto memory = book.sync([&](BookDatabase& db) -> std::optional<BookDatabase::Memory> {
                if (db.accountRevision() != basis.accountRevision)
                    return std::nullopt;
                BookDatabase::Memory read = db.readMemoryLines(keys);
                if (read.owner != owner)
                    return std::nullopt;
                return read;
            });
            LineResult result;
            if (!memory)
                return result;
            throwIfCancelled(stop);
            CloudJournal journal(client);
            const LinePass linePass(journal, deviceId, settings, limits, 1);
            GlobalState accountLines = std::move(memory->journal.account);
            memory->journal.account = GlobalState();
            result.report = linePass.run(
                LinePass::Given{keys, given, std::move(accountLines), std::move(memory->journal)},
                now, memory->sendMassDeletion, stop);
            return result;
        },
        [this, pass, basis, lines = std::move(lines)](WorkOutcome<LineResult> outcome) mutable {
            if (outcome.error) {
                passFailed(outcome.error, pass);
            } else if (!answersTo(*pass)) {
                endPass(pass);
            } else if (!outcome.value->report.done) {
                runWholePass(pass);
            } else {
                storeLinePass(pass, basis, std::move(lines), std::move(*outcome.value));
            }
        });
}

void CloudSync::storeLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis, LinesSince lines,
                              LineResult result) {
    LinePass::Report& report = result.report;
    correctClock(report.serverDate);
    store(needsUpdate_, false, &CloudSync::needsUpdateChanged);
    setMassDeletion(std::nullopt);
    BookDatabase& book = store_.database;
    const std::int64_t stateRevision = lines.revision;
    const bool snapshotDue = report.snapshotDue;
    workers_.run(
        std::stop_source(),
        [&book, basis, lines = std::move(lines), report = std::move(report),
         owner = ownerName()](std::stop_token) {
            return book.sync([&](BookDatabase& db) {
                LineStore stored;
                // Stored only onto the account copy the lines were told against.
                if (db.accountRevision() != basis.accountRevision)
                    return stored;
                std::set<std::string> touched;
                std::optional<GlobalState> after =
                    LinePass::accountLinesAfter(db.accountCopy(), report.readBack, touched);
                if (!after)
                    return stored;
                BookDatabase::Memory memory{report.memory, false, owner};
                memory.journal.account = std::move(*after);
                if (!db.storePass(GlobalState(), {}, memory,
                                  BookDatabase::AccountLines{db.accountRevision(), touched}))
                    return stored;
                const GlobalState& account = db.accountCopy();
                stored.stored = true;
                stored.holdsSameLines =
                    LinePass::holdSameLines(lines.lines, restricted(account, *lines.keys));
                stored.accountRevision = db.accountRevision();
                stored.journal =
                    JournalState{report.memory.epoch, report.memory.cursor, report.memory.base,
                                 static_cast<std::int64_t>(lineCount(account)), false};
                return stored;
            });
        },
        [this, pass, stateRevision, snapshotDue](WorkOutcome<LineStore> outcome) {
            if (!answersTo(*pass)) {
                endPass(pass);
                return;
            }
            if (!outcome.value || !outcome.value->stored) {
                // Whatever was appended is read back by the whole pass.
                runWholePass(pass);
                return;
            }
            journalState_ = outcome.value->journal;
            // A snapshot is written, and a merge the lines could not tell is made, by the
            // whole pass.
            if (!outcome.value->holdsSameLines || snapshotDue) {
                runWholePass(pass);
                return;
            }
            lineBasis_ = LineBasis{stateRevision, outcome.value->accountRevision};
            afterStore(pass);
        });
}

} // namespace norvalle
