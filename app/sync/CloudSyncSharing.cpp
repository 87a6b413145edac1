// The sharing pass after each successful sync pass, and creating and withdrawing a
// link. The pass and the link operations take turns, so that neither stores a share
// memory that misses what the other did.
#include "app/sync/CloudErrors.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/cloud/PassCancelled.hpp"

namespace norvalle {

void CloudSync::takeShareTurn(std::function<void()> work) {
    if (shareTurnTaken_) {
        shareTurns_.push_back(std::move(work));
        return;
    }
    shareTurnTaken_ = true;
    work();
}

void CloudSync::releaseShareTurn() {
    if (shareTurns_.empty()) {
        shareTurnTaken_ = false;
        return;
    }
    auto next = std::move(shareTurns_.front());
    shareTurns_.pop_front();
    next();
}

void CloudSync::runSharingPass(std::function<void()> finished) {
    takeShareTurn([this, finished = std::move(finished)] {
        workers_.run(
            passStop_,
            [pass = SharePass(makeClient(passStop_.get_token())), given = currentState_(),
             memory = saved_.share.value_or(ShareMemory::initial()), today = currentDay_(),
             now = timeStamp(), cardLabels = shareLabels_()](std::stop_token stop) {
                const std::shared_ptr<const GlobalState> state = given.get();
                std::map<std::string, ShareCardLabels> labels;
                for (const auto& [id, thing] : state->trackers) {
                    if (auto label = cardLabels(thing.value)) {
                        labels.emplace(id, std::move(*label));
                    }
                }
                return pass.run(*state, memory, today, now, labels, stop);
            },
            [this, finished, token = token_](WorkOutcome<ShareReport> outcome) {
                if (outcome.value) {
                    if (phase_ == SyncPhase::on && token_ == token) {
                        applyShareReport(*outcome.value);
                    }
                } else {
                    try {
                        std::rethrow_exception(outcome.error);
                    } catch (const PassCancelled&) {
                    } catch (...) {
                        setLastError(asCloudError(outcome.error).code());
                    }
                }
                releaseShareTurn();
                finished();
            });
    });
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
                            std::function<void(std::variant<SharedLink, CloudError>)> done) {
    if (phase_ != SyncPhase::on) {
        done(notSignedIn());
        return;
    }
    takeShareTurn([this, thingId, recipient, done = std::move(done)] {
        workers_.run(
            std::stop_source(),
            [client = makeClient(), thingId, recipient](std::stop_token) {
                return client.createShare(thingId, recipient);
            },
            [this, done, token = token_](WorkOutcome<SharedLink> outcome) {
                if (!outcome.value) {
                    releaseShareTurn();
                    done(asCloudError(outcome.error));
                    return;
                }
                if (token_ == token) {
                    changeSaved([&outcome](SavedAccount& saved) {
                        ShareMemory memory = saved.share.value_or(ShareMemory::initial());
                        memory.links.push_back(*outcome.value);
                        saved.share = std::move(memory);
                    });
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
    takeShareTurn([this, id = link.id, done = std::move(done)] {
        workers_.run(
            std::stop_source(),
            [pass = SharePass(makeClient()), id,
             memory = saved_.share.value_or(ShareMemory::initial()), given = currentState_(),
             now = timeStamp()](std::stop_token stop) {
                return pass.withdraw(id, memory, *given.get(), now, stop);
            },
            [this, done, token = token_](WorkOutcome<ShareReport> outcome) {
                if (outcome.value && phase_ == SyncPhase::on && token_ == token) {
                    applyShareReport(*outcome.value);
                }
                releaseShareTurn();
                done(outcome.value ? std::nullopt
                                   : std::optional<CloudError>(asCloudError(outcome.error)));
            });
    });
}

} // namespace norvalle
