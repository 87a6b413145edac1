/*
 * Runs the account calls of the cloud client against a test service: sign-up, login, linking,
 * device removal, deletion and presence. The service tests start from the fixture's account and
 * signed-in device, then check the typed answer, the request the service received, or both.
 * Refusals are compared as CloudError values made of a code and a status. The last test needs no
 * service and checks the JSON form of the records.
 */
#include "tests/core/cloud/CloudFixture.hpp"

namespace norvalle {
namespace {

using AccountEndpoints = CloudFixture;
using testing::ServiceAnswer;

const DeviceRegistration laptop{"mac-11223344", "Laptop", "mac", "DE"};

TEST_F(AccountEndpoints, SignUpWithAnEmailedCodeThenUseTheSession) {
    const CloudClient anonymous = service.client();
    anonymous.requestSignupCode("new@example.org", "en");
    // A wrong code is refused without using up the mailed one, which still works in the next call.
    EXPECT_EQ(cloudFailure([&] { anonymous.verifySignup("new@example.org", "000000x"); }),
              CloudError("code_invalid", 400));
    const auto verification =
        anonymous.verifySignup("new@example.org", service.mailbox("new@example.org").back());
    // An unknown address yields a sign-up value instead of an existing account; that value is what
    // allows a password to be set.
    ASSERT_FALSE(verification.account);
    ASSERT_TRUE(verification.signup);

    // A refused password leaves the sign-up value usable, so the same one succeeds with a longer
    // password below.
    EXPECT_EQ(
        cloudFailure([&] { anonymous.setPassword(*verification.signup, "short", laptop, true); }),
        CloudError("password_invalid", 400));
    const Session session =
        anonymous.setPassword(*verification.signup, "long enough password", laptop, true);
    EXPECT_EQ(session.account, (Account{"new@example.org", "en", std::nullopt}));
    EXPECT_EQ(session.device, laptop);

    // The anonymous client does not pick up the new session, so a second client is built with its
    // token.
    const CloudClient client = service.client(session.token);
    EXPECT_EQ(client.account().email, "new@example.org");
    const auto devices = client.devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_TRUE(devices[0].current);
    EXPECT_EQ(devices[0].id, laptop.id);

    // The same address again: the verification says the account exists.
    anonymous.requestSignupCode("new@example.org", "en");
    // For a known address the correct code still passes, but no sign-up value comes with it.
    EXPECT_EQ(anonymous.verifySignup("new@example.org", service.mailbox("new@example.org").back()),
              (SignupVerification{true, std::nullopt}));
}

TEST_F(AccountEndpoints, LoginAndLinkSendTheTokenOnlyWhenTheClientHasOne) {
    EXPECT_EQ(cloudFailure([&] { service.client().login(email, "wrong password", laptop); }),
              CloudError("credentials_invalid", 401));
    EXPECT_EQ(last().header("Authorization"), std::nullopt);

    // Login needs no token, yet a client that holds one sends it along.
    const Session session = signedIn().login(email, password, laptop);
    EXPECT_EQ(last().header("Authorization"), "Bearer " + token);
    EXPECT_EQ(last().header("Content-Type"), "application/json");
    EXPECT_EQ(session.account.email, email);

    const std::string code = service.issueSigninCode(email);
    const Session linked = service.client().link(code, laptop);
    EXPECT_EQ(linked.device, laptop);
    // A sign-in code works once; the second link with it is refused.
    EXPECT_EQ(cloudFailure([&] { service.client().link(code, laptop); }),
              CloudError("code_invalid", 400));
}

TEST_F(AccountEndpoints, RemovedDeviceIsRefusedAndTheAccountCanBeDeleted) {
    // Signing in a second device means that removing it leaves the fixture's session intact for
    // the deletion steps below.
    const std::string other = service.signIn(email, "mac-99999999");
    signedIn().removeDevice("mac-99999999");
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(last().target, "/api/v1/devices/mac-99999999");
    EXPECT_TRUE(last().body.empty());
    // The token of the removed device stops working at once, with a code that tells removal apart
    // from wrong credentials.
    EXPECT_EQ(cloudFailure([&] { service.client(other).account(); }),
              CloudError("device_removed", 401));

    EXPECT_EQ(cloudFailure([&] { signedIn().deleteAccount("nope"); }),
              CloudError("password_invalid", 403));
    const AccountDeletion deletion = signedIn().deleteAccount(password);
    EXPECT_EQ(deletion.status, "scheduled");
    // Deletion is scheduled, not immediate: the session still reads the account, which now shows
    // the same effective time.
    EXPECT_EQ(signedIn().account().deletionScheduledAt, deletion.effectiveAt);
}

TEST_F(AccountEndpoints, PresenceIsAnonymous) {
    // A client with a token is used on purpose: without one, a missing header would prove nothing
    // about the presence call.
    signedIn().reportPresence(
        PresenceReport{"0f8fad5b-d9cb-469f-a165-70867728950e", "mac", "1.0", true});
    EXPECT_EQ(last().header("Authorization"), std::nullopt);
    ASSERT_EQ(service.presenceReports().size(), 1u);
    EXPECT_EQ(JSONValue::parse(service.presenceReports()[0]),
              JSONValue::parse(R"({"counter":"0f8fad5b-d9cb-469f-a165-70867728950e",
                                   "platform":"mac","version":"1.0","fresh":true})"));
}

TEST_F(AccountEndpoints, DeviceListMustBeWrapped) {
    service.addFault({.path = "devices", .tamper = [](ServiceAnswer& a) { a.body = "[]"; }});
    // The answer has status 200 but the wrong shape, so the error keeps that status under the code
    // "unexpected".
    EXPECT_EQ(cloudFailure([&] { signedIn().devices(); }), CloudError("unexpected", 200));
    service.addFault(
        {.path = "devices", .tamper = [](ServiceAnswer& a) { a.body = R"({"devices":[]})"; }});
    // An empty list inside the wrapper is a valid answer and not a failure.
    EXPECT_TRUE(signedIn().devices().empty());
}

TEST(AccountRecordsJSON, OptionalKeysAndRoundTrips) {
    // A region that is not set is left out of the object, not written as null, so find returns no
    // value.
    EXPECT_EQ(toJSON(DeviceRegistration{"mac-1", "A", "mac", std::nullopt}).find("region"),
              nullptr);
    const AccountDevice device{"mac-1", "A", "mac", "2024-01-01T00:00:00Z", std::nullopt, true};
    EXPECT_EQ(toJSON(device).find("lastSyncAt"), nullptr);
    EXPECT_EQ(toJSON(device).decoded<AccountDevice>(), device);
    const auto account =
        JSONValue::parse(R"({"email":"a@b","lang":"fr","deletionScheduledAt":null,"plan":"free"})")
            .decoded<Account>();
    // The null deletion time reads as not set, and the unknown key "plan" is ignored.
    EXPECT_EQ(account, (Account{"a@b", "fr", std::nullopt}));
    EXPECT_THROW(JSONValue::parse(R"({"account":1})").decoded<SignupVerification>(),
                 JSONDecodingError);
}

} // namespace
} // namespace norvalle
