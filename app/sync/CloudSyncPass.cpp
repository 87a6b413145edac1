// One sync pass: the journal pass on a worker, its report applied here, the success
// and failure bookkeeping, and the retry rules.
#include "app/sync/CloudSync.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/cloud/PassCancelled.hpp"
#include "core/journal/BookLine.hpp"
#include "core/journal/ChangedLines.hpp"
#include "core/journal/CloudJournal.hpp"
#include "core/journal/JournalPass.hpp"
#include "core/journal/LineKeys.hpp"
#include "core/journal/LinePass.hpp"
#include "core/journal/SettledState.hpp"

#include <cmath>

namespace norvalle {
namespace {

// The service's clock may be off by a day at most: beyond that the date is taken as
// wrong rather than let every stamp of this device lie in the far future or past.
constexpr double longestClockOffset = 24 * 60 * 60;

// The journal memory of the book, started afresh for `owner` when it is another's, and
// the revision of the account copy it holds.
std::pair<BookDatabase::Memory, std::uint64_t> ownedMemory(BookDatabase& book,
                                                           const std::string& owner) {
    auto read = [&book] {
        return book.sync([](BookDatabase& db) {
            BookDatabase::Memory memory = db.readMemory();
            return std::pair(std::move(memory), db.accountRevision());
        });
    };
    auto memory = read();
    if (memory.first.owner != owner) {
        book.sync([&owner](BookDatabase& db) { db.resetAccount(owner); });
        memory = read();
    }
    return memory;
}

// The lines of the pass's merged state that the state it was given lacks or holds
// otherwise, with the top-level members it gained. A line the pass took from the given
// state gave way to a tombstone or a later copy, which is among them: merged into the
// model's state they tell all the whole merged state would. Only the lines under
// `mayDiffer` are compared when the pass knows them.
GlobalState receivedLines(const GlobalState& merged, const GlobalState& given,
                          const std::optional<std::set<std::string>>& mayDiffer) {
    GlobalState lines =
        mayDiffer ? changedLines(restricted(merged, *mayDiffer), restricted(given, *mayDiffer))
                  : changedLines(merged, given);
    for (const auto& [name, value] : merged.otherMembers) {
        const auto found = given.otherMembers.find(name);
        if (found == given.otherMembers.end() || !(found->second == value)) {
            lines.otherMembers.emplace(name, value);
        }
    }
    return lines;
}

} // namespace

// What a pass's worker hands back: the journal report without its whole state (left on
// the worker, which also frees it), the lines that state brought, and the lines of the
// account copy the pass may have changed when it knows them.
struct CloudSync::PassResult {
    JournalReport report;
    GlobalState received;
    std::optional<BookDatabase::AccountLines> accountLines;
    // The merged state and the account copy hold the same lines, in the form a merge
    // leaves them: the next pass may start from the lines written since.
    bool leavesLineBasis = false;
};

struct CloudSync::Pass {
    std::string token;
    std::int64_t changeCount = 0;
    bool sentNothing = false;
    std::function<void()> finished;
    // The revision of the state the whole pass was given, and whether the pass leaves
    // it holding what the account copy holds.
    std::int64_t stateRevision = 0;
    bool leavesLineBasis = false;
};

GlobalState CloudSync::modelLines(const std::set<std::string>& keys) {
    return currentLines_ ? currentLines_(keys) : restricted(*currentState_().get(), keys);
}

bool CloudSync::answersTo(const std::optional<std::string>& token) const {
    return phase_ == SyncPhase::on && token_ == token;
}

bool CloudSync::answersTo(const Pass& pass) const {
    return answersTo(pass.token);
}

void CloudSync::runPass(std::function<void()> finished) {
    if (!token_) {
        finished();
        return;
    }
    setIsSyncing(true);
    auto pass = std::make_shared<Pass>();
    pass->token = *token_;
    pass->changeCount = changeCount_;
    pass->finished = std::move(finished);
    passStop_ = std::stop_source();
    if (lineBasis_) {
        LinesSince lines = changedLines_(lineBasis_->stateRevision);
        if (lines.keys && lines.keys->size() <= LinePass::mostKeys) {
            runLinePass(pass, *lineBasis_, std::move(lines));
            return;
        }
    }
    runWholePass(pass);
}

void CloudSync::runWholePass(const std::shared_ptr<Pass>& pass) {
    lineBasis_.reset();
    pass->stateRevision = changedLines_(std::nullopt).revision;
    BookDatabase& book = store_.database;
    JournalSettings settings = services_.timing.journal;
    JournalLimits limits{services_.limits.maxBatchBytes, services_.limits.maxSnapshotBytes};
    workers_.run(
        passStop_,
        [&book, owner = ownerName(), given = currentState_(), now = timeStamp(),
         deviceId = store_.deviceId, settings, limits,
         client = makeClient(passStop_.get_token())](std::stop_token stop) {
            auto [memory, accountRevision] = ownedMemory(book, owner);
            throwIfCancelled(stop);
            CloudJournal journal(client);
            const JournalPass journalPass(journal, deviceId, settings, limits, 1);
            const std::shared_ptr<const GlobalState> state = given.get();
            PassResult result;
            result.report = journalPass.run(*state, std::move(memory.journal), now,
                                            memory.sendMassDeletion, stop);
            result.received =
                receivedLines(result.report.state, *state, result.report.stateLines.keys());
            result.leavesLineBasis =
                !result.report.massDeletion && !result.report.needsUpdate &&
                isSettled(result.report.state) &&
                LinePass::holdSameLines(result.report.state, result.report.memory.account);
            result.report.state = GlobalState();
            if (const auto& keys = result.report.accountLines.keys())
                result.accountLines = BookDatabase::AccountLines{accountRevision, *keys};
            return result;
        },
        [this, pass](WorkOutcome<PassResult> outcome) {
            if (outcome.error) {
                passFailed(outcome.error, pass);
            } else {
                applyJournalReport(std::move(*outcome.value), pass);
            }
        });
}

void CloudSync::passFailed(const std::exception_ptr& error, const std::shared_ptr<Pass>& pass) {
    try {
        std::rethrow_exception(error);
    } catch (const PassCancelled&) {
        // Stopped on purpose (sign-out, halt, quit): no failure.
    } catch (const CloudError& failure) {
        handleFailure(failure.code(), failure.retryAfter());
    } catch (...) {
        handleFailure(CloudError::unexpectedCode, std::nullopt);
    }
    endPass(pass);
}

void CloudSync::applyJournalReport(PassResult result, const std::shared_ptr<Pass>& pass) {
    JournalReport& report = result.report;
    if (!answersTo(*pass)) {
        endPass(pass);
        return;
    }
    correctClock(report.serverDate);
    if (report.massDeletion) {
        setMassDeletion(report.massDeletion);
        save();
        endPass(pass);
        return;
    }
    storeObserved(*this, needsUpdate_, report.needsUpdate, &CloudSync::needsUpdateChanged);
    setMassDeletion(std::nullopt);
    // A journal of a newer version may stop the pass before it sends: the changes
    // stay unsent, or sync-now would call them sent and a safe erase would lose them.
    pass->sentNothing = report.needsUpdate && report.sentBatches == 0;
    pass->leavesLineBasis = result.leavesLineBasis;
    receive_(result.received);
    // The book holds the model's other lines, unless a write failed: the state's part of
    // the store is then the whole state, else the lines the pass brought as the model
    // now holds them.
    std::optional<std::set<std::string>> keys;
    GlobalState lines;
    std::optional<StateCopy> whole;
    if (store_.database.wantsWholeState()) {
        whole = currentState_();
    } else {
        keys = everyLineKey(result.received);
        lines = modelLines(*keys);
    }
    journalState_ =
        JournalState{report.memory.epoch, report.memory.cursor, report.memory.base,
                     static_cast<std::int64_t>(lineCount(report.memory.account)), false};
    BookDatabase::Memory memory{std::move(report.memory), false, ownerName()};
    BookDatabase& book = store_.database;
    workers_.run(
        std::stop_source(),
        [&book, lines = std::move(lines), whole = std::move(whole), keys = std::move(keys),
         memory = std::move(memory),
         accountLines = std::move(result.accountLines)](std::stop_token) {
            return book.sync([&](BookDatabase& db) -> std::optional<std::uint64_t> {
                const bool landed = keys ? db.storePass(lines, *keys, memory, accountLines)
                                         : db.storePass(*whole->get(), memory, accountLines);
                return landed ? std::optional(db.accountRevision()) : std::nullopt;
            });
        },
        [this, pass](WorkOutcome<std::optional<std::uint64_t>> outcome) {
            if (outcome.value && *outcome.value && pass->leavesLineBasis)
                lineBasis_ = LineBasis{pass->stateRevision, **outcome.value};
            afterStore(pass);
        });
}

void CloudSync::afterStore(const std::shared_ptr<Pass>& pass) {
    noteSuccess();
    if (!pass->sentNothing) {
        sentCount_ = std::max(sentCount_, pass->changeCount);
    }
    failures_ = 0;
    retryTimer_.cancel();
    setLastError(std::nullopt);
    ++passCount_;
    emit passCountChanged();
    runSharingPass([this, pass] {
        if (devicesReadThisLaunch_) {
            endPass(pass);
            return;
        }
        devicesReadThisLaunch_ = true;
        refreshDevices([this, pass](const std::optional<CloudError>&) { endPass(pass); });
    });
}

void CloudSync::endPass(const std::shared_ptr<Pass>& pass) {
    setIsSyncing(false);
    pass->finished();
}

void CloudSync::correctClock(
    const std::optional<std::chrono::system_clock::time_point>& serverDate) {
    if (!serverDate) {
        return;
    }
    double offset = std::chrono::duration<double>(*serverDate - services_.clock.wallNow()).count();
    if (std::abs(offset) > longestClockOffset) {
        Diagnostics::report("CloudSync", "the service's clock is more than a day off; the "
                                         "correction is held at one day");
        offset = std::copysign(longestClockOffset, offset);
    }
    if (std::abs(offset) <= static_cast<double>(services_.limits.clockSkewToleranceSeconds)) {
        offset = 0;
    }
    store_.clockOffset = offset;
    services_.defaults.setNumber("clockOffset", offset);
}

void CloudSync::handleFailure(const std::string& code, std::optional<std::int64_t> retryAfter) {
    if (phase_ != SyncPhase::on) {
        return;
    }
    setLastError(code);
    if (code == rawValue(SyncStop::signedOut) || code == rawValue(SyncStop::deviceRemoved)) {
        halt(*fromRawValue<SyncStop>(code));
        updatePhase();
        return;
    }
    noteFailure();
    std::int64_t delay = 0;
    if (code == "rate_limited") {
        delay = retryAfter.value_or(services_.timing.retryDelay(failures_ + 1));
        blockedUntil_ = services_.clock.bootNow() + std::chrono::seconds(delay);
    } else {
        ++failures_;
        if (code == CloudError::networkCode) {
            dueOnNetwork_ = true;
        }
        delay = services_.timing.retryDelay(failures_);
    }
    armRetryTimer(delay);
}

void CloudSync::noteSuccess() {
    changeSaved([now = services_.clock.wallNow()](SavedAccount& saved) {
        saved.lastSuccess = now;
        saved.failingSince.reset();
    });
}

void CloudSync::noteFailure() {
    if (saved_.failingSince) {
        return;
    }
    changeSaved(
        [now = services_.clock.wallNow()](SavedAccount& saved) { saved.failingSince = now; });
    armStallTimer();
}

} // namespace norvalle
