// The signed-in account: reading it and its devices, removing a device, syncing now,
// answering a held mass deletion, leaving and signing out.
#include "app/sync/CloudErrors.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/base/Diagnostics.hpp"

namespace norvalle {

// `done` may be empty here, and it runs whether the read succeeds, fails or is skipped for want of
// a token. A failure is not reported to it.
void CloudSync::refreshAccount(std::function<void()> done) {
    if (!token_) {
        if (done) {
            done();
        }
        return;
    }
    workers_.run(
        accountStop_,
        [client = makeClient(accountStop_.get_token())](std::stop_token) {
            return client.account();
        },
        [this, token = token_, done = std::move(done)](WorkOutcome<Account> outcome) {
            // A sign-out or another sign-in may have happened while the worker ran. An answer
            // asked under another token is dropped, so one account's data never lands in the saved
            // state of the next.
            if (outcome.value && token_ && token_ == token) {
                accountReadAt_ = services_.clock.bootNow();
                applyAccount(*outcome.value);
            }
            if (done) {
                done();
            }
        });
}

void CloudSync::applyAccount(const Account& account) {
    changeSaved([&account](SavedAccount& saved) {
        saved.deletionScheduledAt = account.deletionScheduledAt;
    });
}

// Being off counts as nothing to do, not as an error: `done` gets no error and the saved list
// stays.
void CloudSync::refreshDevices(Done done) {
    if (phase_ != SyncPhase::on) {
        done(std::nullopt);
        return;
    }
    workers_.run(
        accountStop_,
        [client = makeClient(accountStop_.get_token())](std::stop_token) {
            return client.devices();
        },
        [this, token = token_,
         done = std::move(done)](WorkOutcome<std::vector<AccountDevice>> outcome) {
            if (!outcome.value && !answersTo(token)) {
                // Stopped by a sign-out or the quit: what the screen shows is not this read's.
                done(asCloudError(outcome.error));
                return;
            }
            if (!outcome.value) {
                // Only a device with no saved list is told that the list is unreachable. A list
                // read earlier, even an empty one, stays in place when a later read fails.
                setDevicesUnreachable(!saved_.devices.has_value());
                done(asCloudError(outcome.error));
                return;
            }
            setDevicesUnreachable(false);
            // An equal list is neither written to the defaults again nor passed on through
            // onDevices_.
            if (answersTo(token) && (!saved_.devices || *saved_.devices != *outcome.value)) {
                changeSaved([&outcome](SavedAccount& saved) { saved.devices = *outcome.value; });
                onDevices_();
            }
            done(std::nullopt);
        });
}

// The service removes the device first and the saved list follows, so a failed request leaves the
// list as it was.
void CloudSync::removeDevice(const AccountDevice& device, Done done) {
    workers_.run(
        accountStop_,
        [client = makeClient(accountStop_.get_token()), id = device.id](std::stop_token) {
            client.removeDevice(id);
        },
        [this, id = device.id, token = token_,
         done = std::move(done)](WorkOutcome<std::monostate> outcome) {
            if (outcome.error) {
                done(asCloudError(outcome.error));
                return;
            }
            // After a change of session the saved list is no longer the one this request was
            // about, so it is left alone; the removal itself still counts as done.
            if (token_ == token) {
                changeSaved([&id](SavedAccount& saved) {
                    if (saved.devices) {
                        std::erase_if(*saved.devices, [&id](const AccountDevice& device) {
                            return device.id == id;
                        });
                    }
                });
                onDevices_();
            }
            done(std::nullopt);
        });
}

void CloudSync::syncNow(std::function<void(bool allSent)> done) {
    if (phase_ != SyncPhase::on) {
        done(false);
        return;
    }
    // The pass asked for below takes the place of the one the timer was waiting to start.
    cancelChangeTimer();
    firstUnsent_.reset();
    // Read before kick(), which may start a pass. With 7 here, success needs a passCount_ of at
    // least 8, the phase still on, and sentCount_ no lower than changeCount_: 4 sent of 5 changes
    // gives false.
    const std::int64_t before = passCount_;
    kick(SyncReason::manual);
    whenNoPassRuns([this, before, done = std::move(done)] {
        done(phase_ == SyncPhase::on && passCount_ > before && sentCount_ >= changeCount_);
    });
}

// Both answers first do their book work on a worker and reach `finish` only when it succeeded. On
// failure massDeletion_ stays set, so the user can answer again, and `done` runs all the same.
void CloudSync::answerMassDeletion(bool send, std::function<void()> done) {
    if (!massDeletion_) {
        done();
        return;
    }
    // `done` is copied, since the paths that fail call it without `finish`. The deletion is
    // cleared before save(), which works out the current notice from massDeletion_, and before the
    // kick.
    auto finish = [this, done] {
        setMassDeletion(std::nullopt);
        save();
        kick(SyncReason::manual);
        done();
    };
    BookDatabase& book = store_.database;
    if (send) {
        workers_.run(
            std::stop_source(),
            [&book](std::stop_token) {
                return book.sync([](BookDatabase& db) { return db.setSendMassDeletion(true); });
            },
            [this, finish, done](WorkOutcome<bool> outcome) {
                // Unwritten, the next pass would hold the deletion again: the question stays.
                if (!outcome.value || !*outcome.value) {
                    Diagnostics::report("CloudSync", "the answer to the mass deletion was not "
                                                     "written; the question stays");
                    done();
                    return;
                }
                // Brings the state in memory level with what was just written to the book, before
                // `finish` asks for a pass.
                if (journalState_) {
                    journalState_->sendMassDeletion = true;
                }
                finish();
            });
        return;
    }
    workers_.run(
        std::stop_source(),
        [&book](std::stop_token) {
            return book.sync([](BookDatabase& db) { return db.readMemory(); });
        },
        [this, finish, done](WorkOutcome<BookDatabase::Memory> outcome) {
            // Without the account copy nothing can be put back: the question stays.
            if (!outcome.value || !massDeletion_) {
                done();
                return;
            }
            // Must come before `finish`, which clears massDeletion_ and with it the held keys.
            putBack_(massDeletion_->held, outcome.value->journal.account);
            finish();
        });
}

void CloudSync::leave(bool forgetEmail, std::function<void()> done) {
    dropPendingSession();
    // Without a token the service cannot be told, but the saved state is still cleared.
    if (!token_) {
        signOut(std::nullopt, !forgetEmail);
        done();
        return;
    }
    workers_.run(
        accountStop_,
        [client = makeClient(accountStop_.get_token()),
         deviceId = store_.deviceId](std::stop_token) { client.removeDevice(deviceId); },
        [this, forgetEmail, done = std::move(done)](WorkOutcome<std::monostate>) {
            signOut(std::nullopt, !forgetEmail);
            done();
        });
}

void CloudSync::signOut(std::optional<SyncStop> stop, bool keepEmail) {
    changeTimer_.cancel();
    retryTimer_.cancel();
    // The pass and every request of the account under way give up at once.
    passStop_.request_stop();
    accountStop_.request_stop();
    // A stop once requested cannot be taken back. Without a new source, every later request run
    // under accountStop_ would be stopped from the start.
    accountStop_ = std::stop_source();
    services_.keychain.deleteKeychainItem(tokenAccount());
    token_.reset();
    // Copied out before the reset, which drops the devices, the dismissed notice and everything
    // else saved for the account.
    const auto email = saved_.email;
    saved_ = SavedAccount{};
    emit savedChanged();
    if (keepEmail) {
        saved_.email = email;
    }
    saved_.stop = stop;
    save();
    setDevicesUnreachable(false);
    // Called once the saved list is gone, so a callback that reads devices() finds none.
    onDevices_();
    setSignup(std::nullopt);
    setStop(stop);
    setLastError(std::nullopt);
    // The count of failures and the waiting time belong to the old session; the next one starts
    // without them.
    failures_ = 0;
    blockedUntil_.reset();
    updatePhase();
}

} // namespace norvalle
