// The pass that starts from the lines the model's state wrote since the last pass left
// it holding what the book's account copy holds: it reads and writes those lines and
// the ones the journal names only, and hands the pass to the whole pass whenever it
// meets more than it can tell from them.
#include "app/sync/CloudSync.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/LinePass.hpp"

namespace norvalle {
namespace {

// The book's account copy as the pass reads it: it answers only while the copy is the
// one the pass's basis was taken from.
class BookAccountReader final : public LinePass::AccountReader {
public:
    BookAccountReader(BookDatabase& book, std::uint64_t revision)
        : book_(book), revision_(revision) {}

    std::optional<GlobalState> lines(const std::set<std::string>& keys) override {
        return read<GlobalState>(
            [&](const GlobalState& account) { return restricted(account, keys); });
    }

    std::optional<bool> holdsOpenOccurrence(const std::set<std::string>& things,
                                            const std::set<std::string>& outside) override {
        return read<bool>([&](const GlobalState& account) {
            return LinePass::holdsOpenOccurrence(account, things, outside);
        });
    }

private:
    template <class Value>
    std::optional<Value> read(const std::function<Value(const GlobalState&)>& reading) {
        return book_.sync([&](BookDatabase& db) -> std::optional<Value> {
            const GlobalState& account = db.accountCopy();
            if (db.accountRevision() != revision_)
                return std::nullopt;
            return reading(account);
        });
    }

    BookDatabase& book_;
    std::uint64_t revision_;
};

} // namespace

struct CloudSync::LineResult {
    LinePass::Report report;
};

// What the book made of a pass from the lines: whether it stored it, and where it left
// the account copy.
struct CloudSync::LineStore {
    bool stored = false;
    std::uint64_t accountRevision = 0;
    JournalState journal;
};

void CloudSync::runLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis, LinesSince lines) {
    BookDatabase& book = store_.database;
    JournalSettings settings = services_.timing.journal;
    JournalLimits limits{services_.limits.maxBatchBytes, services_.limits.maxSnapshotBytes};
    LinePass::Given given{*lines.keys, std::move(lines.lines), {}};
    workers_.run(
        passStop_,
        [&book, owner = ownerName(), basis, given = std::move(given), now = timeStamp(),
         deviceId = store_.deviceId, settings, limits,
         client = makeClient(passStop_.get_token())](std::stop_token stop) mutable {
            LineResult result;
            const auto memory =
                book.sync([&](BookDatabase& db) -> std::optional<BookDatabase::Memory> {
                    BookDatabase::Memory read = db.memoryWithoutAccount();
                    if (db.accountRevision() != basis.accountRevision || read.owner != owner)
                        return std::nullopt;
                    return read;
                });
            if (!memory)
                return result;
            throwIfCancelled(stop);
            given.memory = memory->journal;
            CloudJournal journal(client);
            BookAccountReader account(book, basis.accountRevision);
            result.report =
                LinePass(journal, deviceId, settings, limits, 1)
                    .run(std::move(given), account, now, memory->sendMassDeletion, stop);
            return result;
        },
        [this, pass, basis, revision = lines.revision](WorkOutcome<LineResult> outcome) {
            if (outcome.error) {
                passFailed(outcome.error, pass);
            } else if (!answersTo(*pass)) {
                endPass(pass);
            } else if (!outcome.value->report.done) {
                runWholePass(pass);
            } else {
                storeLinePass(pass, basis, revision, std::move(*outcome.value));
            }
        });
}

void CloudSync::storeLinePass(const std::shared_ptr<Pass>& pass, LineBasis basis,
                              std::int64_t stateRevision, LineResult result) {
    LinePass::Report& report = result.report;
    correctClock(report.serverDate);
    storeObserved(*this, needsUpdate_, false, &CloudSync::needsUpdateChanged);
    setMassDeletion(std::nullopt);
    receive_(report.received);
    // After a failed book write the whole pass stores the whole state.
    if (store_.database.wantsWholeState()) {
        runWholePass(pass);
        return;
    }
    // The book takes the lines the pass brought as the model now holds them.
    std::set<std::string> received = everyLineKey(report.received);
    GlobalState lines = modelLines(received);
    const bool keepsBasis = report.leavesSameLines && !report.snapshotDue;
    BookDatabase& book = store_.database;
    workers_.run(
        std::stop_source(),
        [&book, basis, lines = std::move(lines), received = std::move(received),
         report = std::move(report), owner = ownerName()](std::stop_token) {
            return book.sync([&](BookDatabase& db) {
                LineStore stored;
                // Stored only onto the account copy the lines were told against.
                if (db.accountRevision() != basis.accountRevision)
                    return stored;
                const BookDatabase::AccountLines accountLines{db.accountRevision(), report.keys};
                BookDatabase::Memory memory{std::move(report.memory), false, owner};
                memory.journal.account = std::move(report.accountLines);
                if (!db.storePass(lines, received, memory, accountLines))
                    return stored;
                stored.stored = true;
                stored.accountRevision = db.accountRevision();
                stored.journal =
                    JournalState{memory.journal.epoch, memory.journal.cursor, memory.journal.base,
                                 static_cast<std::int64_t>(lineCount(db.accountCopy())), false};
                return stored;
            });
        },
        [this, pass, stateRevision, keepsBasis](WorkOutcome<LineStore> outcome) {
            if (!answersTo(*pass)) {
                endPass(pass);
                return;
            }
            // What was read or appended is read again by the whole pass.
            if (!outcome.value || !outcome.value->stored) {
                runWholePass(pass);
                return;
            }
            journalState_ = outcome.value->journal;
            // A snapshot is written, and a merge the lines could not tell is made, by the
            // whole pass.
            if (!keepsBasis) {
                runWholePass(pass);
                return;
            }
            lineBasis_ = LineBasis{stateRevision, outcome.value->accountRevision};
            afterStore(pass);
        });
}

} // namespace norvalle
