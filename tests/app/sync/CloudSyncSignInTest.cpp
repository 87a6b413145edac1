// Signing up, logging in and signing in with a code; joining the account or asking
// first when the book follows another one.
#include "tests/app/sync/SyncFixture.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class CloudSyncSignIn : public SyncFixture {
public:
    static constexpr const char* other = "grace@example.org";
    static constexpr const char* password = "correct horse battery";

    CloudSyncSignIn() { service.addAccount(other, password); }

    // A signed-out device whose book holds data of the account `former`.
    SyncDevice& bookOf(const std::optional<std::string>& former) {
        SyncDevice& device = addDevice("machine-" + former.value_or("none"));
        putSetting(device.state, "share.name", "Ada", "2025-03-14T09:00:00.000Z",
                   device.store->deviceId);
        if (former) {
            SavedAccount saved;
            saved.email = former;
            device.defaults.setString("cloud." + device.sync->serverName(), saved.encoded());
            device.makeDriver();
        }
        return device;
    }
};

TEST_F(CloudSyncSignIn, LogInJoinsTheAccountStoresTheTokenAndSyncs) {
    SyncDevice& device = addDevice("machine-one");
    int joined = 0;
    device.sync->setOnJoined([&joined] { ++joined; });
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    device.settle();
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_EQ(device.keychain.items.size(), 1u);
    EXPECT_EQ(device.sync->saved().email, email);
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
        device.settle();
        EXPECT_FALSE(error);
        EXPECT_EQ(device.sync->phase(), test.joinsAtOnce ? SyncPhase::on : SyncPhase::off);
        if (test.joinsAtOnce) {
            EXPECT_FALSE(device.sync->otherAccount());
        } else {
            EXPECT_EQ(device.sync->otherAccount(),
                      (CloudSync::OtherAccount{test.former.value_or(""), email}));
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

    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    ASSERT_TRUE(device.sync->otherAccount());
    EXPECT_FALSE(await([&](auto done) {
        device.sync->emptyBookForOtherAccount(
            [&] {
                ++erased;
                device.state = {};
            },
            done);
    }));
    device.settle();
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_EQ(device.sync->saved().email, email);
    EXPECT_FALSE(device.sync->otherAccount());
}

TEST_F(CloudSyncSignIn, CancellingTheQuestionTakesTheDeviceOffThatAccount) {
    SyncDevice& device = bookOf(other);
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    service.clearRequests();
    device.sync->dropPendingSession();
    device.settle();
    EXPECT_FALSE(device.sync->otherAccount());
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_EQ(requestsTo("DELETE", "devices/" + device.store->deviceId), 1u);
    EXPECT_EQ(device.sync->saved().email, other);
}

TEST_F(CloudSyncSignIn, AKeychainThatRefusesTheTokenUndoesTheSignIn) {
    SyncDevice& device = addDevice("machine-one");
    device.keychain.failing = true;
    const auto error = await([&](auto done) { device.sync->logIn(email, password, done); });
    device.settle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), "keychain_unavailable");
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_FALSE(device.sync->saved().email);
    EXPECT_EQ(requestsTo("DELETE", "devices/" + device.store->deviceId), 1u);
}

TEST_F(CloudSyncSignIn, SignUpWithTheMailedCode) {
    SyncDevice& device = addDevice("machine-one");
    const std::string address = "new@example.org";
    EXPECT_EQ(await([&](auto done) { device.sync->verifySignupCode("123456", done); })->code(),
              "bad_request");
    EXPECT_FALSE(await([&](auto done) { device.sync->sendSignupCode(address, done); }));
    ASSERT_EQ(service.mailbox(address).size(), 1u);
    EXPECT_FALSE(await(
        [&](auto done) { device.sync->verifySignupCode(service.mailbox(address).back(), done); }));
    ASSERT_TRUE(device.sync->signup());
    EXPECT_EQ(device.sync->signup()->step, CloudSync::Signup::Step::newAccount);
    EXPECT_FALSE(await([&](auto done) { device.sync->createPassword(password, false, done); }));
    device.settle();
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
        await([&](auto done) { device.sync->sendSignupCode(address, done); });
        await([&](auto done) {
            device.sync->verifySignupCode(service.mailbox(address).back(), done);
        });
        service.addFault(
            {.method = "POST", .path = "signup/password", .status = 400, .code = test.code});
        const auto error =
            await([&](auto done) { device.sync->createPassword(password, false, done); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), test.code);
        EXPECT_EQ(device.sync->signup() ? std::optional(device.sync->signup()->step) : std::nullopt,
                  test.then);
        EXPECT_EQ(device.sync->phase(), SyncPhase::off);
        devices.clear();
    }
}

} // namespace
} // namespace norvalle
