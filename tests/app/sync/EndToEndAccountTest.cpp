// Two models come into one account: a sign-up with the mailed code, a sign-in link that
// is confirmed, the sign-up's refusals, and a model removed from the account that
// rejoins.
#include "tests/app/sync/TwoModels.hpp"

namespace norvalle {
namespace {

using std::chrono::seconds;

// Both models exist before a test body runs, created in the order of declaration. They are held by
// reference, so they must stay where they are when a test adds further models, as the sign-up
// refusals do.
class EndToEndAccount : public TwoModels {
public:
    ModelDevice& first = addModel("machine-one");
    ModelDevice& second = addModel("machine-two");
};

TEST_F(EndToEndAccount, ModelOneSignsUpAndModelTwoConfirmsASigninLink) {
    // The book gets its content before the sign-up, so the very first pass has something to send.
    // The checks below expect that one pass, with the reason joined, to bring the account level
    // with the model.
    putThings(first.model(), {"a"});
    signUp(first);
    EXPECT_EQ(first.sync().phase(), SyncPhase::on);
    EXPECT_EQ(first.sync().signup(), std::nullopt);
    EXPECT_EQ(first.sync().saved().email, email);
    EXPECT_EQ(first.sync().lastReason(), SyncReason::joined);
    EXPECT_EQ(first.sync().passCount(), 1);
    EXPECT_EQ(text(accountState()), text(first.model().state())) << "the book went up";

    putThings(second.model(), {"b"});
    openSigninLink(second);
    EXPECT_EQ(second.sync().phase(), SyncPhase::off) << "a link never takes a book unasked";
    // The first part is empty because this model had no account yet; the second is the address the
    // link belongs to. The model stays off until the question about its own book is answered.
    EXPECT_EQ(second.sync().otherAccount(), (CloudSync::OtherAccount{"", email}));
    // await hands back the error given to the callback, so an empty result means success.
    ASSERT_EQ(await([&](auto done) { second.sync().keepBookForOtherAccount(done); }), std::nullopt);
    second.settle();
    EXPECT_EQ(second.sync().phase(), SyncPhase::on);
    EXPECT_EQ(second.sync().otherAccount(), std::nullopt);
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    EXPECT_TRUE(second.model().state().trackers.contains("b")) << "the kept book went up";
    std::set<std::string> names;
    // A list that is not known reads as an empty one, and the two name checks then fail. The names
    // go into a set because the order of the devices does not matter.
    for (const AccountDevice& device :
         second.sync().saved().devices.value_or(std::vector<AccountDevice>{}))
        names.insert(device.name);
    EXPECT_TRUE(names.contains("Test machine machine-one"));
    EXPECT_TRUE(names.contains("Test machine machine-two"));
    // The first model joined before the second existed in the account, so it asks for the list
    // again here before it is expected to know the other device.
    first.sync().refreshDevices([](const std::optional<CloudError>&) {});
    first.settle();
    EXPECT_TRUE(first.model().hasOtherDevices()) << "one of the two delivers the reminders";
    EXPECT_TRUE(second.model().hasOtherDevices());
    // Each model works out the reminder device for itself. They must arrive at the same one, or a
    // reminder would come twice or not at all.
    EXPECT_EQ(first.model().reminderDeviceId(), second.model().reminderDeviceId());

    // Each model's presence reporter reported once, anonymously.
    std::size_t reports = 0;
    for (const auto& request : service.requests()) {
        if (request.path != "presence")
            continue;
        ++reports;
        // Both headers must be absent, so the report carries neither the session nor the device's
        // region.
        EXPECT_EQ(request.header("Authorization"), std::nullopt);
        EXPECT_EQ(request.header("Device-Region"), std::nullopt);
    }
    EXPECT_EQ(reports, 2u);
}

TEST_F(EndToEndAccount, ALinkAnsweredWithTheAccountsDataEmptiesTheBookFirst) {
    putThings(first.model(), {"a"});
    signUp(first);
    putThings(second.model(), {"b"});
    openSigninLink(second);
    ASSERT_TRUE(second.sync().otherAccount().has_value());
    ASSERT_EQ(await([&](auto done) {
                  // The driver is given the erasing as a callback and runs it as part of the join.
                  // The test does not erase the book itself, so the order of erasing and syncing
                  // is the driver's to keep.
                  second.sync().emptyBookForOtherAccount([&] { second.model().eraseBook(); }, done);
              }),
              std::nullopt);
    second.settle();
    EXPECT_EQ(second.sync().phase(), SyncPhase::on);
    EXPECT_TRUE(second.model().state().trackers.contains("a"));
    EXPECT_FALSE(second.model().state().trackers.contains("b"));
    EXPECT_FALSE(accountState().trackers.contains("b")) << "the emptied book sent nothing";
    // Reopening the model makes the comparison cover what was stored, not just what was in memory.
    second.open();
    EXPECT_EQ(text(second.model().state()), text(first.model().state()));
    second.settle();
}

TEST_F(EndToEndAccount, SignupRefusalsLeaveTheDeviceSignedOut) {
    struct Case {
        const char* code;
        // What happens between the code and the password.
        std::function<void(const std::string& address)> meanwhile;
        // This is the step the sign-up is on after the refusal; an empty value means that the
        // sign-up itself is gone. An address taken in the meantime leads on to the existing
        // account, while an invalid sign-up leaves nothing to continue.
        std::optional<CloudSync::Signup::Step> step;
    } cases[] = {
        {"account_exists",
         [this](const std::string& address) {
             service.addAccount(address, "made on the web site");
         },
         CloudSync::Signup::Step::existingAccount},
        {"signup_invalid",
         [this](const std::string&) {
             service.addFault({.method = "POST",
                               .path = "signup/password",
                               .status = 400,
                               .code = "signup_invalid"});
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ModelDevice& device = addModel(std::string("machine-") + c.code);
        const std::string address = std::string(c.code) + "@example.org";
        CloudSync& sync = device.sync();
        ASSERT_EQ(await([&](auto done) { sync.sendSignupCode(address, done); }), std::nullopt);
        // The newest mail holds the code just asked for.
        ASSERT_EQ(
            await([&](auto done) { sync.verifySignupCode(service.mailbox(address).back(), done); }),
            std::nullopt);
        // The address must still be free at this point. The refusal can then come only from what
        // happens between this step and the password.
        ASSERT_EQ(sync.signup()->step, CloudSync::Signup::Step::newAccount);
        c.meanwhile(address);
        const auto error = await([&](auto done) { sync.createPassword(password, false, done); });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(sync.signup() ? std::optional(sync.signup()->step) : std::nullopt, c.step);
        EXPECT_EQ(sync.phase(), SyncPhase::off);
        // A refused password must leave no token behind, since a token alone would sign the device
        // in at its next start.
        EXPECT_FALSE(device.keychain.items.contains(sync.serverName() + "/token"));
    }
}

TEST_F(EndToEndAccount, ARemovedModelWaitsForTheUserAndRejoinsWithoutAQuestion) {
    joinBoth(first, second);
    int noticeChanges = 0;
    QObject::connect(&second.model(), &AppModel::syncNoticeChanged, [&] { ++noticeChanges; });
    // The removal happens at the service only, and the model is not told. It finds out through the
    // change made next, whose 20 s of quiet fit into the 30 s run.
    service.removeDevice(email, *second.defaults.string("deviceId"));
    putThings(second.model(), {"b"});
    run(seconds(30));
    EXPECT_EQ(second.sync().phase(), SyncPhase::off);
    EXPECT_EQ(second.sync().stop(), SyncStop::deviceRemoved);
    EXPECT_EQ(second.sync().lastError(), "device_removed");
    EXPECT_GT(noticeChanges, 0) << "the banner looks again";
    ASSERT_TRUE(second.model().cloud().shownNotice().has_value());
    EXPECT_EQ(second.model().cloud().shownNotice()->kind, SyncNotice::Kind::disconnected);
    EXPECT_FALSE(second.model().hasOtherDevices()) << "the reminders come back to this device";

    // The requests are cleared once the removal is known, so the zero expected further down covers
    // the hour, the relaunch and the activation after it.
    service.clearRequests();
    run(seconds(3600), [&] {
        // The clock passes a multiple of ten minutes six times in the hour. Each time a change, an
        // activation and a wake try three different triggers on the removed model.
        if (clock.bootNow().time_since_epoch() % std::chrono::minutes(10) == seconds(0)) {
            putThings(second.model(), {"c"});
            second.activation.activate();
            second.wake.wake();
        }
    });
    second.open();
    ASSERT_TRUE(second.model().cloud().shownNotice().has_value()) << "after a relaunch";
    EXPECT_EQ(second.model().cloud().shownNotice()->kind, SyncNotice::Kind::disconnected);
    second.activation.activate();
    EXPECT_EQ(accountRequests(), 0u) << "a removed model asks nothing of the service";

    // The link belongs to the account the book came from, so there is no other account to ask
    // about. The stop and its notice are cleared by the join.
    openSigninLink(second);
    EXPECT_EQ(second.sync().otherAccount(), std::nullopt) << "the book follows this account";
    EXPECT_EQ(second.sync().phase(), SyncPhase::on);
    EXPECT_EQ(second.sync().stop(), std::nullopt);
    EXPECT_EQ(second.model().cloud().shownNotice(), std::nullopt);
    second.settle();
    EXPECT_TRUE(second.model().hasOtherDevices()) << "the list kept from before";
    comeBackTo(first);
    // Both changes were made while the model was removed. They must have been kept locally and
    // sent after the rejoin, and the last check makes sure that the two books end up the same.
    EXPECT_TRUE(first.model().state().trackers.contains("b")) << "kept while removed";
    EXPECT_TRUE(first.model().state().trackers.contains("c"));
    EXPECT_EQ(text(first.model().state()), text(second.model().state()));
}

} // namespace
} // namespace norvalle
