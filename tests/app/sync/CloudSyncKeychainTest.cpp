// The session is read from the keychain off the interface thread: the window never
// waits for the keyring, sync starts when it answers, and a keyring that does not
// answer leaves sync off for the run without signing out.
#include "app/storage/SecretServiceKeychain.hpp"
#include "tests/app/services/PrivateBus.hpp"
#include "tests/app/sync/SilentSecretService.hpp"
#include "tests/app/sync/SyncFixture.hpp"
#include "tests/support/CapturedDiagnostics.hpp"

namespace norvalle {
namespace {

class CloudSyncKeychain : public SyncFixture {
public:
    // A signed-in device whose driver is not made yet.
    SyncDevice& signedInDevice() {
        SyncDevice& device = addDevice("machine-one");
        device.signedIn(service, email);
        device.sync.reset();
        return device;
    }
};

TEST_F(CloudSyncKeychain, SyncStartsWhenTheKeychainAnswers) {
    SyncDevice& device = signedInDevice();
    device.sync = std::make_unique<CloudSync>(*device.store, *device.services);
    device.sync->start();
    EXPECT_FALSE(device.sync->keychainAnswered());
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    ASSERT_TRUE(waitUntil([&] { return device.sync->passCount() == 1; }));
    EXPECT_EQ(device.sync->phase(), SyncPhase::on);
    EXPECT_EQ(device.sync->lastReason(), SyncReason::launch);
    device.settle();
    EXPECT_EQ(requestsTo("GET", "account"), 1u);
}

TEST_F(CloudSyncKeychain, AKeychainThatDoesNotAnswerLeavesSyncOffWithoutASignOut) {
    SyncDevice& device = signedInDevice();
    device.keychain.silent = true;
    const auto items = device.keychain.items;
    const int writes = device.defaults.writes;
    CapturedDiagnostics diagnostics;
    device.makeDriver();
    device.sync->start();
    device.sync->noteChange();
    clock.advance(std::chrono::hours(1));
    device.settle();
    EXPECT_EQ(device.sync->phase(), SyncPhase::off);
    EXPECT_FALSE(device.sync->stop());
    EXPECT_EQ(device.keychain.items, items);
    EXPECT_EQ(device.defaults.writes, writes);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_NE(diagnostics.text().find("CloudSync: the keychain did not answer"), std::string::npos)
        << diagnostics.text();
}

// A keyring daemon that holds the bus name and never replies: the driver is made,
// started and ended without waiting for it.
TEST_F(CloudSyncKeychain, ASilentSecretServiceHoldsNeitherTheStartNorTheEnd) {
    NORVALLE_ON_PRIVATE_BUS();
    SilentSecretService silent;
    ASSERT_TRUE(silent.ownsTheName());
    SyncDevice& device = signedInDevice();
    SecretServiceKeychain keychain;
    const CloudSyncServices& given = *device.services;
    CloudSyncServices services{given.clock,      given.defaults,         keychain,
                               given.transport,  given.accountTransport, given.activation,
                               given.wake,       given.network,          given.timing,
                               given.limits,     given.baseURL,          given.serverName,
                               given.deviceName, given.region,           given.language};
    QElapsedTimer elapsed;
    elapsed.start();
    auto sync = std::make_unique<CloudSync>(*device.store, services);
    sync->start();
    EXPECT_LT(elapsed.elapsed(), 1000);
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(sync->keychainAnswered());
    EXPECT_EQ(sync->phase(), SyncPhase::off);
    elapsed.restart();
    sync.reset();
    EXPECT_LT(elapsed.elapsed(), 2000);
}

} // namespace
} // namespace norvalle
