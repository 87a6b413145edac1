// Signing up, logging in and signing in with a code, and joining the account that a
// sign-in ends with, or asking first when the book holds another account's data.
#include "app/sync/CloudErrors.hpp"
#include "app/sync/CloudSync.hpp"
#include "core/base/Diagnostics.hpp"
#include "core/cloud/BookOwner.hpp"

namespace norvalle {

// The device registration is taken here, before the worker runs. The `false` marks a password
// login, which adopt() may join without asking.
void CloudSync::logIn(const std::string& email, const std::string& password, Done done) {
    signIn([email, password, device = deviceRegistration()](
               const CloudClient& client) { return client.login(email, password, device); },
           false, std::move(done));
}

void CloudSync::signInWithCode(const std::string& code, Done done) {
    signIn([code, device = deviceRegistration()](
               const CloudClient& client) { return client.link(code, device); },
           true, std::move(done));
}

// Common path of both sign-ins: `call` makes the request on a worker with a client tied to
// accountStop_, and the session goes to adopt(). No error in `done` does not prove that the device
// joined, as adopt() may leave the session pending.
void CloudSync::signIn(std::function<Session(const CloudClient&)> call, bool fromCode, Done done) {
    workers_.run(
        accountStop_,
        [client = signInClient(accountStop_.get_token()), call = std::move(call)](std::stop_token) {
            return call(client);
        },
        [this, fromCode, done = std::move(done)](WorkOutcome<Session> outcome) {
            if (!outcome.value) {
                done(asCloudError(outcome.error));
                return;
            }
            adopt(std::move(*outcome.value), fromCode, done);
        });
}

void CloudSync::sendSignupCode(const std::string& email, Done done) {
    workers_.run(
        accountStop_,
        [client = signInClient(accountStop_.get_token()), email, language = services_.language](
            std::stop_token) { client.requestSignupCode(email, language); },
        [this, email, done = std::move(done)](WorkOutcome<std::monostate> outcome) {
            if (outcome.error) {
                done(asCloudError(outcome.error));
                return;
            }
            setSignup(Signup{Signup::Step::codeSent, email, {}});
            done(std::nullopt);
        });
}

void CloudSync::verifySignupCode(const std::string& code, Done done) {
    if (!signup_ || signup_->step != Signup::Step::codeSent) {
        done(badRequest());
        return;
    }
    const std::string email = signup_->email;
    workers_.run(
        accountStop_,
        [client = signInClient(accountStop_.get_token()), email, code](std::stop_token) {
            return client.verifySignup(email, code);
        },
        [this, email, done = std::move(done)](WorkOutcome<SignupVerification> outcome) {
            // An account in the answer wins over a sign-up token. With neither, the step stays
            // codeSent, so another code can still be tried.
            if (!outcome.value) {
                done(asCloudError(outcome.error));
            } else if (outcome.value->account) {
                setSignup(Signup{Signup::Step::existingAccount, email, {}});
                done(std::nullopt);
            } else if (outcome.value->signup) {
                setSignup(Signup{Signup::Step::newAccount, email, *outcome.value->signup});
                done(std::nullopt);
            } else {
                done(CloudError(CloudError::unexpectedCode, 200));
            }
        });
}

void CloudSync::createPassword(const std::string& password, bool marketingConsent, Done done) {
    if (!signup_ || signup_->step != Signup::Step::newAccount) {
        done(badRequest());
        return;
    }
    const Signup signup = *signup_;
    workers_.run(
        accountStop_,
        [client = signInClient(accountStop_.get_token()), signup, password,
         device = deviceRegistration(), marketingConsent](std::stop_token) {
            return client.setPassword(signup.token, password, device, marketingConsent);
        },
        [this, email = signup.email, done = std::move(done)](WorkOutcome<Session> outcome) {
            if (outcome.value) {
                adopt(std::move(*outcome.value), false, done);
                return;
            }
            const CloudError error = asCloudError(outcome.error);
            // The step follows the refusal: an existing account drops the token and an invalid
            // sign-up clears everything, so a repeated call gets badRequest(). After another error
            // newAccount and its token stay, and the password can be sent again.
            if (error.code() == "account_exists") {
                setSignup(Signup{Signup::Step::existingAccount, email, {}});
            } else if (error.code() == "signup_invalid") {
                setSignup(std::nullopt);
            }
            done(error);
        });
}

void CloudSync::adopt(Session session, bool fromCode, Done done) {
    setSignup(std::nullopt);
    const bool namesSavedAccount =
        saved_.email && BookOwner::sameAccount(*saved_.email, session.account.email);
    // A code may come from a link someone else sent: it never takes the book over
    // without the user's word, unless it names the account the book already follows.
    const bool joinNow =
        fromCode ? namesSavedAccount : !saved_.email || namesSavedAccount || isStateEmpty_();
    // Say the book follows account A and is empty: a password login to B joins at once, a code for
    // B waits for an answer, and a code for A joins. With no saved e-mail a login joins whatever
    // the book holds, but a code still asks.
    if (joinNow) {
        join(std::move(session), std::move(done));
        return;
    }
    // Reads the session's e-mail before the move below. `former` falls back to empty only for a
    // code, as a login without a saved e-mail has already joined.
    setOtherAccount(OtherAccount{saved_.email.value_or(""), session.account.email});
    // The token is held in memory and not yet written to the keychain; answerOtherAccount() or
    // dropPendingSession() ends the wait.
    pendingSession_ = std::move(session);
    done(std::nullopt);
}

bool CloudSync::storeToken(const Session& session) {
    if (services_.keychain.writeKeychainItem(session.token, tokenAccount())) {
        return true;
    }
    Diagnostics::report("CloudSync", "the keychain did not store the session; not signed in");
    // The account lists this device already: take it off again.
    removeDeviceInBackground(session.token);
    return false;
}

void CloudSync::join(Session session, Done done) {
    // The keychain comes first: when it refuses, token_, the saved account and the phase are still
    // as they were.
    if (!storeToken(session)) {
        done(keychainUnavailable());
        return;
    }
    joinStored(std::move(session));
    done(std::nullopt);
}

void CloudSync::joinStored(Session session) {
    // Compared before changeSaved() overwrites the saved e-mail; afterwards the two would match,
    // and the former account's share links and devices would be kept.
    const bool sameAccount =
        saved_.email && BookOwner::sameAccount(*saved_.email, session.account.email);
    token_ = session.token;
    setStop(std::nullopt);
    changeSaved([&](SavedAccount& saved) {
        if (!sameAccount) {
            saved.share.reset();
            saved.devices.reset();
        }
        saved.failingSince.reset();
        saved.stop.reset();
        saved.email = session.account.email;
    });
    applyAccount(session.account);
    // Must come before kick(), which drops a request while phase_ is not on.
    updatePhase();
    kick(SyncReason::joined);
    onJoined_();
}

void CloudSync::answerOtherAccount(std::function<void()> eraseBook, Done done) {
    // Only a pending session is joined, and only then is the book emptied.
    if (!pendingSession_) {
        done(std::nullopt);
        return;
    }
    // The pending session is taken out before anything else, so a second answer finds none and
    // cannot empty the book again. If the keychain then refuses, the session is gone and the user
    // has to sign in anew.
    Session session = std::move(*pendingSession_);
    pendingSession_.reset();
    setOtherAccount(std::nullopt);
    if (!storeToken(session)) {
        done(keychainUnavailable());
        return;
    }
    // Reached only with the token stored, so a failed keychain write does not cost the user the
    // book. An empty function keeps the records.
    if (eraseBook) {
        eraseBook();
    }
    joinStored(std::move(session));
    done(std::nullopt);
}

void CloudSync::dropPendingSession() {
    if (!pendingSession_) {
        return;
    }
    const std::string token = pendingSession_->token;
    pendingSession_.reset();
    setOtherAccount(std::nullopt);
    removeDeviceInBackground(token);
}

void CloudSync::removeDeviceInBackground(const std::string& token) {
    // Not bound to a sign-out, which may follow at once; the quit stops it.
    std::stop_source stop;
    // The token, region and device id are read now, not on the worker. The outcome is ignored: a
    // failed removal is neither reported nor tried again here.
    workers_.run(
        stop,
        [client = clientFor(token, region(), stop.get_token()),
         deviceId = store_.deviceId](std::stop_token) { client.removeDevice(deviceId); },
        [](WorkOutcome<std::monostate>) {});
}

} // namespace norvalle
