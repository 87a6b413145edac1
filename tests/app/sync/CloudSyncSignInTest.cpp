// Signing up, logging in and signing in with a code; joining the account or asking
// first when the book follows another one.
#include "app/sync/AccountRequests.hpp"
#include "tests/app/sync/SyncFixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvalle {
namespace {

using namespace std::chrono_literals;

// A port on the loopback address whose connections the system accepts into its queue,
// and to which nothing ever answers.
class SilentPort {
public:
    // The address is zero-filled, so its port is 0 and bind lets the system choose a free one,
    // which getsockname then reads back. accept is never called: a client can connect, but its TLS
    // handshake gets no reply.
    SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The chain stops at the first call that fails, so the later ones do not run on a bad
        // socket and the port ends as 0.
        const bool listening =
            socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(socket_, 8) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        // The system gives the port in network byte order, while the URL needs it in the host's.
        port_ = listening ? ntohs(address.sin_port) : 0;
    }
    ~SilentPort() {
        if (socket_ >= 0)
            ::close(socket_);
    }
    // A copy would close the same descriptor a second time, possibly after the system had given
    // that number to another file.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    // None when no port could be taken.
    int port() const { return port_; }

private:
    // Negative when the system gave no socket; the destructor then has nothing to close.
    int socket_;
    int port_ = 0;
};

// Adds a second account, so that a device's book can follow one account while the user signs in to
// the other.
class CloudSyncSignIn : public SyncFixture {
public:
    static constexpr const char* other = "grace@example.org";
    // Used for both accounts, so it has to equal the password the fixture gave the account of
    // `email`.
    static constexpr const char* password = "correct horse battery";

    CloudSyncSignIn() { service.addAccount(other, password); }

    // A signed-out device whose book holds data of the account `former`.
    SyncDevice& bookOf(const std::optional<std::string>& former) {
        // The machine name comes from the former account, so the devices of different cases get
        // different names.
        SyncDevice& device = addDevice("machine-" + former.value_or("none"));
        putSetting(device.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z",
                   device.store->deviceId);
        if (former) {
            SavedAccount saved;
            saved.email = former;
            // Stored under the key for this server, then a new driver is made so that it starts
            // with the saved account. Without a former account nothing is written and the first
            // driver stays.
            device.defaults.setString("cloud." + device.sync->serverName(), saved.encoded());
            device.makeDriver();
        }
        return device;
    }
};

TEST_F(CloudSyncSignIn, LogInJoinsTheAccountStoresTheTokenAndSyncs) {
    SyncDevice& device = addDevice("machine-one");
    int joined = 0;
    // Set before the log-in, since the join happens while that request is being answered.
    device.sync->setOnJoined([&joined] { ++joined; });
    // await gives back the operation's error, so a false value means that it succeeded.
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    device.settle();
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_EQ(device.keychain.items.size(), 1u);
    EXPECT_EQ(device.sync->saved().email, email);
    // The device was never started, so the one pass counted is the pass the join asked for.
    EXPECT_EQ(device.sync->passCount(), 1);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::joined);
    EXPECT_EQ(joined, 1);
    // The device registers as this platform's.
    EXPECT_EQ(device.sync->devices()->at(0).platform, "linux");
}

TEST_F(CloudSyncSignIn, ASessionForAnotherAccountWaitsForTheUsersAnswer) {
    struct Case {
        const char* name;
        std::optional<std::string> former;
        bool byCode;
        bool joinsAtOnce;
    } cases[] = {
        {"log-in, same account as the book", email, false, true},
        {"log-in, no account known", std::nullopt, false, true},
        {"log-in, another account", other, false, false},
        {"code, same account as the book", email, true, true},
        // A link may come from someone else: without the user's word it never joins.
        {"code, no account known", std::nullopt, true, false},
        {"code, another account", other, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SyncDevice& device = bookOf(test.former);
        const auto error = await([&](auto done) {
            if (test.byCode)
                device.sync->signInWithCode(service.issueSigninCode(email), done);
            else
                device.sync->logIn(email, password, done);
        });
        // Where the device joins, this lets the pass of the join finish before the phase is read.
        device.settle();
        EXPECT_FALSE(error);
        EXPECT_EQ(device.sync->phase(), test.joinsAtOnce ? SyncPhase::on : SyncPhase::off);
        if (test.joinsAtOnce) {
            EXPECT_FALSE(device.sync->otherAccount());
        } else {
            // With no former account known the question carries an empty string in its place, as
            // in the case of a code on a book without an account.
            EXPECT_EQ(device.sync->otherAccount(),
                      (CloudSync::OtherAccount{test.former.value_or(""), email}));
            // The new session's token is kept out of the keychain until the user has answered.
            EXPECT_TRUE(device.keychain.items.empty());
        }
        devices.clear();
    }
}

TEST_F(CloudSyncSignIn, TheOtherAccountAnswersTakeThePendingSessionFirst) {
    SyncDevice& device = bookOf(other);
    int erased = 0;
    // Nothing pending: the book is not emptied.
    EXPECT_FALSE(await(
        [&](auto done) { device.sync->emptyBookForOtherAccount([&erased] { ++erased; }, done); }));
    EXPECT_EQ(erased, 0);

    // This session belongs to another account than the book's, so it is left pending and the same
    // call now has something to act on.
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    ASSERT_TRUE(device.sync->otherAccount());
    EXPECT_FALSE(await([&](auto done) {
        device.sync->emptyBookForOtherAccount(
            [&] {
                ++erased;
                // The driver only says when to erase; emptying the model's state is up to this
                // callback. Were it left full, the old account's data would be merged into the new
                // one.
                device.state = {};
            },
            done);
    }));
    device.settle();
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    // The book now follows the account signed in to and no longer the former one.
    EXPECT_EQ(device.sync->saved().email, email);
    EXPECT_FALSE(device.sync->otherAccount());
}

TEST_F(CloudSyncSignIn, CancellingTheQuestionTakesTheDeviceOffThatAccount) {
    SyncDevice& device = bookOf(other);
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    // Forgets the log-in's requests, so the DELETE counted below can only come from dropping the
    // session.
    service.clearRequests();
    device.sync->dropPendingSession();
    device.settle();
    EXPECT_FALSE(device.sync->otherAccount());
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    // The log-in had already registered this device with the account, so dropping the session has
    // to remove it there as well.
    EXPECT_EQ(requestsTo("DELETE", "devices/" + device.store->deviceId), 1u);
    // The saved account is still the book's own: the cancelled log-in leaves no trace in it.
    EXPECT_EQ(device.sync->saved().email, other);
}

TEST_F(CloudSyncSignIn, AKeychainThatRefusesTheTokenUndoesTheSignIn) {
    SyncDevice& device = addDevice("machine-one");
    // Only the keychain fails. The service accepts the log-in, so by the time the token is refused
    // the device is already registered.
    device.keychain.failing = true;
    const auto error = await([&](auto done) { device.sync->logIn(email, password, done); });
    device.settle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), "keychain_unavailable");
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_FALSE(device.sync->saved().email);
    // The sign-in is undone on both sides: no email is saved here and the device is taken off the
    // account on the service.
    EXPECT_EQ(requestsTo("DELETE", "devices/" + device.store->deviceId), 1u);
}

TEST_F(CloudSyncSignIn, SignUpWithTheMailedCode) {
    SyncDevice& device = addDevice("machine-one");
    const std::string address = "new@example.org";
    // No code has been asked for yet, so there is no sign-up to verify against and the call ends
    // with an error. The arrow relies on that error being there.
    EXPECT_EQ(await([&](auto done) { device.sync->verifySignupCode("123456", done); })->code(),
              "bad_request");
    EXPECT_FALSE(await([&](auto done) { device.sync->sendSignupCode(address, done); }));
    ASSERT_EQ(service.mailbox(address).size(), 1u);
    // The last mail in the box holds the code just sent.
    EXPECT_FALSE(await(
        [&](auto done) { device.sync->verifySignupCode(service.mailbox(address).back(), done); }));
    ASSERT_TRUE(device.sync->signup());
    // The address has no account yet, so the sign-up goes on to choosing a password for a new one.
    EXPECT_EQ(device.sync->signup()->step, CloudSync::Signup::Step::newAccount);
    EXPECT_FALSE(await([&](auto done) { device.sync->createPassword(password, false, done); }));
    device.settle();
    // Joining ends the sign-up, so its state is gone once the device is on.
    EXPECT_FALSE(device.sync->signup());
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_EQ(device.sync->saved().email, address);
}

TEST_F(CloudSyncSignIn, ThePasswordStepsRefusalsMoveTheSignUp) {
    struct Case {
        const char* code;
        std::optional<CloudSync::Signup::Step> then;
    } cases[] = {
        {"account_exists", CloudSync::Signup::Step::existingAccount},
        {"signup_invalid", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        SyncDevice& device = addDevice(std::string("machine-") + test.code);
        const std::string address = std::string(test.code) + "@example.org";
        // Each case goes through the real steps up to the password, because the refusal has to
        // meet a sign-up whose code is verified.
        await([&](auto done) { device.sync->sendSignupCode(address, done); });
        await([&](auto done) {
            device.sync->verifySignupCode(service.mailbox(address).back(), done);
        });
        // Added after the code is verified, and for the password request only, so the earlier
        // steps are answered normally.
        service.addFault(
            {.method = "POST", .path = "signup/password", .status = 400, .code = test.code});
        const auto error =
            await([&](auto done) { device.sync->createPassword(password, false, done); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), test.code);
        // Reduces the sign-up to its step, or to nothing when it has ended. "account_exists" moves
        // it on to the existing account, while "signup_invalid" drops it and the user has to begin
        // again.
        EXPECT_EQ(device.sync->signup() ? std::optional(device.sync->signup()->step) : std::nullopt,
                  test.then);
        EXPECT_EQ(device.sync->phase(), SyncPhase::off);
        devices.clear();
    }
}

// The account wizard waits for these requests with its sheet held: against a service
// that takes the connection and never answers, each ends on its account transport's
// bound as the service being out of reach, while the passes' transport, without that
// bound, would wait a minute.
TEST_F(CloudSyncSignIn, ARequestThatGetsNoAnswerEndsOnTheAccountBound) {
    // The idle bound may not exceed the total bound, or it could never take effect.
    EXPECT_LE(accountRequestIdleBound, accountRequestBound);
    EXPECT_LE(accountRequestBound, 15s) << "the wizard is let go within 15 seconds";
    EXPECT_EQ(accountRequestOptions().totalTimeout, accountRequestBound);

    const SilentPort silent;
    // With port 0 the requests would fail at once, and the test would pass without having waited
    // for any bound.
    ASSERT_NE(silent.port(), 0);
    SyncDevice& device = addDevice("machine-one");
    device.services->baseURL = "https://127.0.0.1:" + std::to_string(silent.port());
    // This is the passes' transport, with 60 s and no total bound. An account request sent over it
    // by mistake would outlast the 30 s wait below and fail the test.
    device.services->transport = std::make_shared<CurlTransport>(
        CurlTransport::Options{service.caFile(), std::chrono::seconds(60)});
    CurlTransport::Options bounded{service.caFile(), std::chrono::seconds(60)};
    // One second in place of the real bound keeps the test short; the real values are checked
    // above.
    bounded.totalTimeout = std::chrono::seconds(1);
    device.services->accountTransport = std::make_shared<CurlTransport>(bounded);
    // Made anew after the address and both transports are set, so that the driver works with
    // these.
    device.makeDriver();

    // Runs one operation and gives back its error. If no answer comes within 30 s the result is
    // empty, which also differs from the network error expected below.
    const auto unanswered = [&](const std::function<void(CloudSync::Done)>& operation) {
        std::optional<std::optional<CloudError>> answer;
        operation([&answer](const std::optional<CloudError>& error) { answer = error; });
        EXPECT_TRUE(waitUntil([&answer] { return answer.has_value(); }, 30'000));
        return answer.value_or(std::nullopt);
    };
    // The connection itself is accepted, yet the missing answer is told as a network error, the
    // same as a service that cannot be reached.
    EXPECT_EQ(unanswered([&](auto done) { device.sync->logIn(email, password, done); }),
              CloudError::network());
    EXPECT_EQ(unanswered([&](auto done) { device.sync->sendSignupCode(email, done); }),
              CloudError::network());
    // Neither request leaves anything behind: the device stays signed out, and no sign-up is begun
    // for a code that was not confirmed as sent.
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_EQ(device.sync->signup(), std::nullopt);
}

} // namespace
} // namespace norvalle
