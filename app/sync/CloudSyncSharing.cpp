// The sharing pass after each successful sync pass, and creating and withdrawing a
// link. The pass and the link operations take turns, so that neither stores a share
// memory that misses what the other did.
#include "app/sync/CloudErrors.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/cloud/PassCancelled.hpp"

#include <map>
#include <set>

namespace norvalle {

// Work runs at once while the turn is free and otherwise waits in arrival order. The turn outlasts
// this call: the holder keeps it through its worker steps and gives it back with releaseShareTurn,
// once on every path. A path that forgets leaves all later link operations and sharing passes
// waiting.
void CloudSync::takeShareTurn(std::function<void()> work) {
    if (shareTurnTaken_) {
        shareTurns_.push_back(std::move(work));
        return;
    }
    shareTurnTaken_ = true;
    work();
}

// With A holding the turn and B and C queued, A's release runs B and B's release runs C. The flag
// stays set throughout, so newcomers queue behind them; only C's release, finding the queue empty,
// clears it.
void CloudSync::releaseShareTurn() {
    if (shareTurns_.empty()) {
        shareTurnTaken_ = false;
        return;
    }
    // Taken off the queue before it is called, because the work may itself queue more or release
    // the turn.
    auto next = std::move(shareTurns_.front());
    shareTurns_.pop_front();
    next();
}

// What a sharing pass carries from its reading half to its working half.
struct CloudSync::SharingRun {
    SharePass pass;
    ShareMemory memory;
    CalendarDate today;
    std::string now;
    // The token and stop source are copies from the start of the run. The members may change while
    // a worker is busy, and the token is compared afterwards to drop results of an account no
    // longer in use.
    std::optional<std::string> token;
    std::stop_source stop;
    std::function<void()> finished;
};

namespace {

// The card labels of the linked things that the state holds.
std::map<std::string, ShareCardLabels> linkedLabels(const GlobalState& state,
                                                    const std::set<std::string>& things,
                                                    const SyncDriver::CardLabels& cardLabels) {
    // May hold fewer entries than `things`: of three ids, one missing from the state and one
    // without a label leave a single entry.
    std::map<std::string, ShareCardLabels> labels;
    for (const std::string& id : things) {
        const auto thing = state.trackers.find(id);
        if (thing == state.trackers.end()) {
            continue;
        }
        if (auto label = cardLabels(thing->second.value)) {
            labels.emplace(id, std::move(*label));
        }
    }
    return labels;
}

} // namespace

// The share turn is held from the reading to the report's application, so that no link
// operation comes between them.
void CloudSync::runSharingPass(std::function<void()> finished) {
    takeShareTurn([this, finished = std::move(finished)] {
        // Built when the turn comes, not when it was asked for, so a run that waited behind a link
        // operation starts from the share memory that operation stored.
        auto run = std::make_shared<const SharingRun>(
            SharingRun{SharePass(makeClient(passStop_.get_token())),
                       saved_.share.value_or(ShareMemory::initial()), currentDay_(), timeStamp(),
                       token_, passStop_, finished});
        workers_.run(
            run->stop, [run](std::stop_token stop) { return run->pass.read(run->memory, stop); },
            [this, run](WorkOutcome<ShareReading> outcome) {
                if (!outcome.value) {
                    endSharingPass(*run, outcome.error);
                } else if (!answersTo(run->token) || run->stop.stop_requested()) {
                    // Ends without an error, yet still releases the turn and calls `finished`.
                    endSharingPass(*run, nullptr);
                } else {
                    workOnShares(run, std::move(*outcome.value));
                }
            });
    });
}

void CloudSync::workOnShares(const std::shared_ptr<const SharingRun>& run, ShareReading reading) {
    StateCopy given = sharingState(reading);
    workers_.run(
        run->stop,
        [run, reading = std::move(reading), given = std::move(given),
         cardLabels = shareLabels_()](std::stop_token stop) {
            // Waiting for the copy happens here on the worker, not in the completion that started
            // it.
            const std::shared_ptr<const GlobalState> state = given.get();
            const auto labels = linkedLabels(*state, reading.linkedThings(), cardLabels);
            return run->pass.work(reading, *state, run->memory, run->today, run->now, labels, stop);
        },
        [this, run](WorkOutcome<ShareReport> outcome) {
            // Only the account is checked: a report completed despite a stop request is still
            // applied.
            if (outcome.value && answersTo(run->token)) {
                applyShareReport(*outcome.value);
            }
            endSharingPass(*run, outcome.error);
        });
}

// Without news or links the state is not read; without completions only the linked
// things' records are (the whole state while the model cannot tell them).
SyncDriver::StateCopy CloudSync::sharingState(const ShareReading& reading) {
    switch (reading.stateNeed()) {
    case ShareReading::StateNeed::none:
        return copied(GlobalState{});
    case ShareReading::StateNeed::linkedThings:
        if (thingLines_) {
            return copied(thingLines_(reading.linkedThings()));
        }
        break;
    case ShareReading::StateNeed::whole:
        break;
    }
    return currentState_();
}

// A failure here sets the last error but arms no retry and counts no failed pass, since the sync
// pass before it has already succeeded. A cancelled run leaves the last error alone. The next
// queued work starts before `finished` is called.
void CloudSync::endSharingPass(const SharingRun& run, const std::exception_ptr& error) {
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const PassCancelled&) {
        } catch (...) {
            setLastError(asCloudError(error).code());
        }
    }
    releaseShareTurn();
    run.finished();
}

void CloudSync::applyShareReport(const ShareReport& report) {
    if (!report.imported.occurrences.empty() || !report.imported.tombstones.empty()) {
        receive_(report.imported);
    }
    changeSaved([&report](SavedAccount& saved) { saved.share = report.memory; });
    if (!report.done.empty()) {
        onShareNews_(report.done);
    }
}

void CloudSync::createShare(const std::string& thingId, const std::string& recipient,
                            ShareDone done) {
    if (phase_ != SyncPhase::on) {
        done(notSignedIn());
        return;
    }
    takeShareTurn([this, thingId, recipient, done = std::move(done)] {
        workers_.run(
            accountStop_,
            [client = makeClient(accountStop_.get_token()), thingId, recipient](std::stop_token) {
                return client.createShare(thingId, recipient);
            },
            [this, done, token = token_](WorkOutcome<SharedLink> outcome) {
                if (!outcome.value) {
                    releaseShareTurn();
                    done(asCloudError(outcome.error));
                    return;
                }
                // If the account changed meanwhile, the link is not remembered here, though `done`
                // still receives it.
                if (token_ == token) {
                    changeSaved([&outcome](SavedAccount& saved) {
                        // The first link of an account without share memory is added to the
                        // initial one.
                        ShareMemory memory = saved.share.value_or(ShareMemory::initial());
                        memory.links.push_back(*outcome.value);
                        saved.share = std::move(memory);
                    });
                    // The turn is still held, so a sharing pass reached from here would queue
                    // until the release below.
                    kick(SyncReason::manual);
                }
                releaseShareTurn();
                done(*outcome.value);
            });
    });
}

void CloudSync::stopSharing(const SharedLink& link, Done done) {
    if (phase_ != SyncPhase::on) {
        done(notSignedIn());
        return;
    }
    // The id is copied because the work may run after the caller's link is gone. The memory and
    // state are read only once the turn is held.
    takeShareTurn([this, id = link.id, done = std::move(done)] {
        workers_.run(
            accountStop_,
            [pass = SharePass(makeClient(accountStop_.get_token())), id,
             memory = saved_.share.value_or(ShareMemory::initial()), given = currentState_(),
             now = timeStamp()](std::stop_token stop) {
                return pass.withdraw(id, memory, *given.get(), now, stop);
            },
            [this, done, token = token_](WorkOutcome<ShareReport> outcome) {
                if (outcome.value && answersTo(token)) {
                    applyShareReport(*outcome.value);
                }
                releaseShareTurn();
                // Success is reported even when the report was not applied because the account had
                // changed.
                done(outcome.value ? std::nullopt
                                   : std::optional<CloudError>(asCloudError(outcome.error)));
            });
    });
}

} // namespace norvalle
