// The signed-in account: a held mass deletion and its two answers, a device removed
// from the account, syncing now, the device list, sharing links and leaving.
#include "core/records/RecordEdits.hpp"
#include "tests/app/sync/SyncFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"
#include "tests/support/SQLiteProbe.hpp"

namespace norvalle {
namespace {

using namespace std::chrono_literals;

class CloudSyncAccount : public SyncFixture {
public:
    // One hour before the stamp in deleteSettings, so the deletions are later than the writes they
    // undo.
    static constexpr const char* stamp = "2025-03-14T09:00:00.000Z";
    static constexpr const char* password = "correct horse battery";

    // Writes key.0 up to key.(count - 1) straight into the device's state. The driver is told
    // once, after the loop, so the batch reaches it as one change.
    void writeSettings(SyncDevice& device, int count) {
        for (int n = 0; n < count; ++n)
            putSetting(device.state, "key." + std::to_string(n), "value", stamp,
                       device.store->deviceId);
        device.sync->noteChange();
    }

    // Deletes from key.0 upwards by setting no value. After 30 writes, deleting 25 leaves key.25
    // to key.29, which are the 5 settings the tests expect.
    void deleteSettings(SyncDevice& device, int count) {
        for (int n = 0; n < count; ++n)
            setSetting(device.state, "key." + std::to_string(n), std::nullopt,
                       "2025-03-14T10:00:00.000Z", device.store->deviceId);
        device.sync->noteChange();
    }

    // Waits for the driver's callback and returns its answer. The optional keeps "not answered
    // yet" apart from "answered false"; a wait that runs out fails the test and returns false.
    static bool syncNow(SyncDevice& device) {
        std::optional<bool> allSent;
        device.sync->syncNow([&allSent](bool sent) { allSent = sent; });
        EXPECT_TRUE(waitUntil([&] { return allSent.has_value(); }));
        return allSent.value_or(false);
    }
};

// Each row has its own account: 30 settings are sent, 25 are deleted, and the sync must hold the
// deletion. Putting back leaves 30 settings and sending leaves 5, on this device and on a second
// one that joins afterwards.
TEST_F(CloudSyncAccount, AMassDeletionIsHeldUntilTheUserAnswers) {
    struct Case {
        bool send;
        std::size_t settingsLeft;
    } cases[] = {{false, 30}, {true, 5}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.send ? "send" : "put back");
        const std::string account = test.send ? "send@example.org" : "back@example.org";
        service.addAccount(account, password);
        SyncDevice& device = addDevice(account + "-one");
        // The token and the saved address are in place before makeDriver, so the driver starts
        // signed in without a call to logIn.
        device.keychain.items[device.sync->serverName() + "/token"] =
            service.signIn(account, device.store->deviceId);
        SavedAccount saved;
        saved.email = account;
        device.defaults.setString("cloud." + device.sync->serverName(), saved.encoded());
        device.makeDriver();
        // A put-back answer reaches the device's state through this function, which replaces the
        // state with the result of MassDeletion::putBack. It is set before start, ahead of any
        // question.
        device.sync->setPutBack(
            [&device](const std::set<std::string>& keys, const GlobalState& from) {
                device.state = MassDeletion::putBack(keys, device.state, from);
            });
        device.sync->start();
        device.settle();
        writeSettings(device, 30);
        // The 30 settings must be sent first, so that the later deletion concerns records the
        // account already holds.
        ASSERT_TRUE(syncNow(device));

        deleteSettings(device, 25);
        // The sync does answer, but with false, because the held deletions were not sent.
        EXPECT_FALSE(syncNow(device));
        ASSERT_TRUE(device.sync->massDeletion());
        EXPECT_EQ(MassDeletion::summary(*device.sync->massDeletion()).others, 25);
        EXPECT_EQ(device.sync->notice()->kind, SyncNotice::Kind::massDeletion);
        // While the question is open, quit returns false and must not run its callback.
        EXPECT_FALSE(device.sync->quit([](auto) { ADD_FAILURE() << "no quit push"; }));

        bool answered = false;
        device.sync->answerMassDeletion(test.send, [&answered] { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered; }));
        device.settle();
        EXPECT_FALSE(device.sync->massDeletion());
        EXPECT_EQ(device.state.settings.size(), test.settingsLeft);

        // A second device with an empty start shows what the account itself holds, which the first
        // device's own state cannot prove.
        SyncDevice& other = addDevice(account + "-two");
        other.keychain.items[other.sync->serverName() + "/token"] =
            service.signIn(account, other.store->deviceId);
        other.defaults.setString("cloud." + other.sync->serverName(), saved.encoded());
        other.makeDriver();
        other.sync->start();
        other.settle();
        EXPECT_EQ(other.state.settings.size(), test.settingsLeft);
        devices.clear();
    }
}

// The answer to send is kept only once the book holds it: else the question stays.
TEST_F(CloudSyncAccount, AnUnwrittenSendAnswerKeepsTheQuestion) {
    SyncDevice& device = startedDevice();
    writeSettings(device, 30);
    ASSERT_TRUE(syncNow(device));
    deleteSettings(device, 25);
    EXPECT_FALSE(syncNow(device));
    ASSERT_TRUE(device.sync->massDeletion());
    // Makes each insert into journal_memory fail as on a full disk. It is added after the deletion
    // is held, so the writes leading up to the question still succeed.
    SQLiteProbe(device.folder / "Norvalle" / "book.sqlite")
        .run("CREATE TRIGGER full BEFORE INSERT ON journal_memory "
             "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    CapturedDiagnostics diagnostics;
    bool answered = false;
    device.sync->answerMassDeletion(true, [&answered] { answered = true; });
    // The callback runs although the write failed, so it says only that the attempt is over. The
    // question still being there is what shows the failure.
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_TRUE(device.sync->massDeletion());
    EXPECT_NE(diagnostics.text().find("mass deletion was not written"), std::string::npos);
}

TEST_F(CloudSyncAccount, ARemovedDeviceStopsAndRejoinsWithoutAQuestion) {
    SyncDevice& device = startedDevice();
    putSetting(device.state, "share.name", "Ada", stamp, device.store->deviceId);
    service.removeDevice(email, device.store->deviceId);
    // The removal happens on the service alone. The noted change gives the driver a reason to
    // contact it and so find out.
    device.sync->noteChange();
    run(20s);
    EXPECT_EQ(device.sync->stop(), SyncStop::deviceRemoved);
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_EQ(device.sync->notice()->kind, SyncNotice::Kind::disconnected);
    // Clears the requests made up to the stop, so the check below counts only what a change, an
    // activation, a wake and an hour of time set off.
    service.clearRequests();
    device.sync->noteChange();
    device.activation.activate();
    device.wake.wake();
    run(3600s);
    EXPECT_TRUE(service.requests().empty()) << "no request for an hour";

    // No error comes back from the login. As the address is the same as before, otherAccount must
    // stay empty and sync goes on at once.
    EXPECT_FALSE(await([&](auto done) { device.sync->logIn(email, password, done); }));
    device.settle();
    EXPECT_FALSE(device.sync->otherAccount());
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_FALSE(device.sync->stop());
    EXPECT_FALSE(device.sync->notice());
}

TEST_F(CloudSyncAccount, SyncNowSaysWhetherEverythingWasSent) {
    // This device was never signed in, and syncNow must still answer, with false, instead of
    // leaving the caller waiting.
    SyncDevice& off = addDevice("machine-off");
    EXPECT_FALSE(syncNow(off));

    SyncDevice& device = startedDevice();
    writeSettings(device, 1);
    EXPECT_TRUE(syncNow(device));
    EXPECT_EQ(device.sync->sentCount(), device.sync->changeCount());
}

TEST_F(CloudSyncAccount, TheDeviceListChangesOnlyWhenTheAccountsDoes) {
    SyncDevice& device = startedDevice();
    int onDevices = 0;
    device.sync->setOnDevices([&onDevices] { ++onDevices; });
    // The list has to be saved already, or the refresh below would bring a first list and count as
    // a change.
    ASSERT_TRUE(device.sync->saved().devices);
    EXPECT_FALSE(await([&](auto done) { device.sync->refreshDevices(done); }));
    EXPECT_EQ(onDevices, 0) << "the same list";

    service.addFault({.method = "GET", .path = "devices", .status = 503, .code = "unavailable"});
    EXPECT_TRUE(await([&](auto done) { device.sync->refreshDevices(done); }));
    EXPECT_FALSE(device.sync->devicesUnreachable()) << "a known list stays shown";

    // An id that the account does not list. The added answer of 204 lets its removal succeed all
    // the same.
    AccountDevice unknown{"mac-0000ffff", "Gone", "mac", "2025-01-01T00:00:00Z", {}, false};
    service.addFault({.method = "DELETE", .path = "devices/mac-0000ffff", .status = 204});
    EXPECT_FALSE(await([&](auto done) { device.sync->removeDevice(unknown, done); }));
    // The total for the whole test: the first refresh added nothing, so the failed refresh and the
    // removal together made one call.
    EXPECT_EQ(onDevices, 1);
}

TEST_F(CloudSyncAccount, SharingLinksNeedTheAccount) {
    SyncDevice& off = addDevice("machine-off");
    std::optional<std::variant<SharedLink, CloudError>> answer;
    off.sync->createShare("t-1", "Ana", [&answer](auto result) { answer = result; });
    // There is no wait before this check: without a session the error must arrive inside the
    // createShare call.
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::get<CloudError>(*answer).code(), "not_signed_in");

    SyncDevice& device = startedDevice();
    // Without the reset, the wait below would end at once on the earlier error.
    answer.reset();
    device.sync->createShare("t-1", "Ana", [&answer](auto result) { answer = result; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<SharedLink>(*answer));
    const SharedLink link = std::get<SharedLink>(*answer);
    EXPECT_EQ(device.sync->saved().share->links, std::vector<SharedLink>{link});
    EXPECT_EQ(device.sync->lastReason(), SyncReason::manual);
    device.settle();

    EXPECT_FALSE(await([&](auto done) { device.sync->stopSharing(link, done); }));
    EXPECT_TRUE(device.sync->saved().share->links.empty());
}

TEST_F(CloudSyncAccount, AnAnswerForASessionThatEndedIsIgnored) {
    SyncDevice& device = startedDevice();
    int onDevices = 0;
    device.sync->setOnDevices([&onDevices] { ++onDevices; });
    // Holds back one answer for 400 ms, so that the sign-out comes while the refresh is still
    // under way.
    service.addFault({.method = "GET", .path = "devices", .times = 1, .stall = 400ms});
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error.
    std::optional<std::optional<CloudError>> read;
    device.sync->refreshDevices([&read](const auto& error) { read = error; });
    device.sync->signOut(std::nullopt, true);
    // The callback must still run after the session ended, but the late list must be neither saved
    // nor announced.
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }));
    EXPECT_FALSE(device.sync->saved().devices);
    EXPECT_EQ(onDevices, 1) << "the sign-out's only";
}

TEST_F(CloudSyncAccount, LeavingTakesTheDeviceOffTheAccountAndKeepsTheAddressWhenAsked) {
    struct Case {
        bool forgetEmail;
        std::optional<std::string> emailAfter;
    } cases[] = {{false, email}, {true, std::nullopt}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.forgetEmail);
        SyncDevice& device = startedDevice(test.forgetEmail ? "machine-forget" : "machine-keep");
        service.clearRequests();
        bool left = false;
        device.sync->leave(test.forgetEmail, [&left] { left = true; });
        ASSERT_TRUE(waitUntil([&] { return left; }));
        EXPECT_EQ(requestsTo("DELETE", "devices/" + device.store->deviceId), 1u);
        EXPECT_EQ(device.sync->phase(), SyncPhase::off);
        // Apart from the address this is a default SavedAccount, so the comparison also proves
        // that devices, share and the rest were cleared.
        SavedAccount expected;
        expected.email = test.emailAfter;
        EXPECT_EQ(device.sync->saved(), expected);
        EXPECT_TRUE(device.keychain.items.empty());

        service.clearRequests();
        left = false;
        // Leaving again without a session must call back before it returns, hence no wait, and
        // must send nothing.
        device.sync->leave(test.forgetEmail, [&left] { left = true; });
        EXPECT_TRUE(left);
        EXPECT_TRUE(service.requests().empty()) << "no token, no request";
        devices.clear();
    }
}

} // namespace
} // namespace norvalle
